/*
 * Checks the texts and the progress bar that UIController_Travel::textsFor() derives from a
 * distance flown. The distance goes in as metres while the thresholds are in kilometres, one for
 * each destination in order.
 */
#include <gtest/gtest.h>

#include "space/UIController_Travel.hpp"
#include "support/CaseName.hpp"

namespace {

struct FlightCase {
    const char* metres;
    const char* travelled;
    const char* nextName;
    const char* nextDistance;
};

const std::array<int64_t, 5> thresholds = {25, 300, 40000, 900000, 20000000};

class FlightTexts : public ::testing::TestWithParam<FlightCase> {};

TEST_P(FlightTexts, ShowDistanceFlownAndWhatIsNext) {
    const FlightCase& c = GetParam();
    const auto t = UIController_Travel::textsFor(*Decimal::parse(c.metres), thresholds, Decimal(25));
    EXPECT_EQ(t.travelled, c.travelled);
    EXPECT_EQ(t.nextName, c.nextName);
    EXPECT_EQ(t.nextDistance, c.nextDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Flights, FlightTexts,
    ::testing::Values(FlightCase{"0", "0 metres", "Space", "25Km to"},
                      FlightCase{"9999", "9999 metres", "Space", "15Km to"},
                      FlightCase{"10000", "10.0Km", "Space", "15Km to"},
                      FlightCase{"25000", "25.0Km", "Moon", "275Km to"},
                      // Whole kilometres with separators, never the shortened form (which read "12").
                      FlightCase{"27655000", "27.7Mm", "Mars", "12,345Km to"},
                      FlightCase{"887655000", "887.7Mm", "Pluto", "12,345Km to"},
                      FlightCase{"900000000", "900.0Mm", "Alpha", "19,100,000Km to"},
                      FlightCase{"20000000000", "20.0Bm", "???", "20,000,000Km"}),
    [](const auto& info) { return caseName(std::string(info.param.metres) + " metres"); });

// 12500 metres are 12.5 of the 25 Km to Space, hence half a bar.
TEST(FlightTexts, TheBarRunsFromZeroToTheCurrentDestination) {
    EXPECT_FLOAT_EQ(UIController_Travel::textsFor(Decimal(12500), thresholds, Decimal(25)).barFraction, 0.5f);
    EXPECT_FLOAT_EQ(UIController_Travel::textsFor(Decimal(0), thresholds, Decimal(25)).barFraction, 0.0f);
}

}  // namespace

/*
 * Gives the log component a chosen server time text, logs one message and compares the stored
 * entry character by character. An ordinary time is shown as it is, while the minimum date and an
 * empty text both turn into "N/A".
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/ClockFixture.hpp"
#include "ui/UIController_ConsoleLog.hpp"

namespace {

struct ServerText {
    const char* name;
    const char* clockText;  // what the game clock answers
    const char* shown;      // what the line shows after "Server="
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the struct's raw bytes.
void PrintTo(const ServerText& s, std::ostream* os) { *os << s.name; }

class ConsoleLogStampTest : public ClockFixture, public ::testing::WithParamInterface<ServerText> {};

TEST_P(ConsoleLogStampTest, TheLineCarriesBothTimesAndTheMessage) {
    auto& log = engine->scenes().activeScene().createObject("Log").addComponent<UIController_ConsoleLog>();
    const std::string clock = GetParam().clockText;
    // The text is captured by value, so the callback does not depend on the local variable.
    log.serverTimeText = [clock] { return clock; };
    log.log("hello");
    ASSERT_EQ(log.contents.size(), 1u);
    EXPECT_EQ(log.contents.front(),
              "Local=3/14/2026 9:30:00 AM, Server=" + std::string(GetParam().shown) + ",\n   hello");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleLogStampTest,
    ::testing::Values(ServerText{"Known", "3/14/2026 9:31:00 AM", "3/14/2026 9:31:00 AM"},
                      ServerText{"MinimumDateBeforeTheClockKnows", "1/1/0001 12:00:00 AM", "N/A"},
                      ServerText{"NoClockInTheScene", "", "N/A"}),
    [](const ::testing::TestParamInfo<ServerText>& info) { return std::string(info.param.name); });

}  // namespace

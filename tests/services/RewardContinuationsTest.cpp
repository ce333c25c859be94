/*
 * Checks who gets paid when a reward arrives. Code registers a continuation for a reward type and
 * holds a Registration, whose lifetime decides how long the continuation counts; pay calls the
 * latest live one and returns whether there was any.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/RewardContinuations.hpp"

namespace {

// Each payment runs one continuation, not the whole stack, hence the text second first. The inner
// block ends two registrations by scope, and the reset at the end removes the last one.
TEST(RewardContinuations, TheLatestRegistrationPaysAndTheEarlierOneTakesOverWhenItGoes) {
    std::string paid;
    EXPECT_FALSE(RewardContinuations::pay(RewardType::LevelUp));
    EXPECT_EQ(RewardContinuations::payer(RewardType::LevelUp), nullptr);
    auto first = RewardContinuations::add(RewardType::LevelUp, "first", [&] { paid += "first "; });
    {
        auto second = RewardContinuations::add(RewardType::LevelUp, "second", [&] { paid += "second "; });
        auto other = RewardContinuations::add(RewardType::OutOfFuel, "other", [&] { paid += "other "; });
        EXPECT_TRUE(RewardContinuations::pay(RewardType::LevelUp));
        ASSERT_NE(RewardContinuations::payer(RewardType::LevelUp), nullptr);
        EXPECT_EQ(*RewardContinuations::payer(RewardType::LevelUp), "second");
    }
    EXPECT_TRUE(RewardContinuations::pay(RewardType::LevelUp));
    EXPECT_FALSE(RewardContinuations::pay(RewardType::OutOfFuel));  // gone with its registration
    EXPECT_EQ(paid, "second first ");
    first.reset();
    EXPECT_FALSE(RewardContinuations::pay(RewardType::LevelUp));
}

TEST(RewardContinuations, AContinuationMayRemoveItsOwnRegistrationWhilePaying) {
    std::optional<RewardContinuations::Registration> self;
    int paid = 0;
    // The registration is destroyed while its own continuation is still running, so pay must not
    // depend on the stored entry after the call.
    self = RewardContinuations::add(RewardType::SpecialFuel, "closing screen", [&] {
        ++paid;
        self.reset();  // the screen closes and goes while it pays
    });
    EXPECT_TRUE(RewardContinuations::pay(RewardType::SpecialFuel));
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(RewardContinuations::pay(RewardType::SpecialFuel));
}

TEST(RewardContinuations, AMovedRegistrationStillHoldsItsContinuation) {
    int paid = 0;
    RewardContinuations::Registration kept;
    {
        auto made = RewardContinuations::add(RewardType::TT_RV_x5, "x5", [&] { ++paid; });
        // The block's end destroys the moved-from object, which must not take the continuation
        // with it.
        kept = std::move(made);
    }
    EXPECT_TRUE(kept.active());
    EXPECT_TRUE(RewardContinuations::pay(RewardType::TT_RV_x5));
    EXPECT_EQ(paid, 1);
}

}  // namespace

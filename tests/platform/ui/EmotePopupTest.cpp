/*
 * Follows one popup through showing, replacing and closing an emote, where an empty current name
 * goes together with not showing.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdk/EmotePopup.hpp"

namespace {

TEST(EmotePopupTest, ShowsOneEmoteAtATimeUntilClosed) {
    Engine engine;
    EmotePopup& popup = engine.scenes().activeScene().createObject("base1").addComponent<EmotePopup>();
    EXPECT_FALSE(popup.isShowing());
    popup.showEmote("sad");
    popup.showEmote("pout");  // replaces
    EXPECT_EQ(popup.currentEmote(), "pout");
    EXPECT_TRUE(popup.isShowing());
    popup.closeEmote();
    EXPECT_EQ(popup.currentEmote(), "");
    EXPECT_FALSE(popup.isShowing());
    popup.closeEmote();  // closing twice is fine
    popup.showEmote("sadblink");
    popup.showEmote("");  // an empty name closes
    EXPECT_FALSE(popup.isShowing());
    // Counts "sad", "pout" and "sadblink"; neither the empty name nor the closes add to it.
    EXPECT_EQ(popup.showCount(), 3);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessDriver.hpp"
#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/KeyboardFocus.hpp"
#include "support/ColonyFixture.hpp"
#include "support/DriverFixture.hpp"

// The screens beyond the launch pad's, by keyboard alone: the adverts, the
// colonies and the way there, and the consent questions.
namespace {

// The names of the buttons the focus can go to now that lie outside the object of that name.
std::vector<std::string> focusableOutside(HeadlessDriver& driver, const std::string& root) {
    Scene& scene = driver.session().engine().scenes().activeScene();
    const GameObject* screen = scene.findIncludingInactive(root);
    if (screen == nullptr) return {"(no object " + root + ")"};
    std::vector<std::string> outside;
    for (const Button* b : KeyboardFocus::readingOrder(scene)) {
        const GameObject* o = &b->gameObject();
        while (o != nullptr && o != screen) o = o->parent();
        if (o == nullptr) outside.push_back(b->gameObject().name());
    }
    return outside;
}

bool tabTo(HeadlessDriver& driver, const std::string& name) {
    for (int i = 0; i < 60; ++i) {
        if (driver.execute("key Tab") == name) return true;
    }
    return false;
}

using KeyboardAdvertsTest = DriverFixture;

// A video from the out-of-fuel screen: its screen alone takes the focus and Escape closes it.
TEST_F(KeyboardAdvertsTest, TheVideoAndTheFailureDialogCloseWithEscape) {
    run("frames 150");  // a video has loaded
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("key Space"), "ok");
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("active gameOverUI"), "true");
    ASSERT_TRUE(tabTo(*driver, "watchAdOnClick"));
    ASSERT_EQ(run("key Enter"), "ok");
    ASSERT_EQ(run("ads showing"), "true");
    EXPECT_EQ(focusableOutside(*driver, DemoAdNetwork::screenName), std::vector<std::string>{});
    ASSERT_EQ(run("key Escape"), "ok");
    run("frames 2");
    EXPECT_EQ(run("ads showing"), "false");
    EXPECT_EQ(run("active gameOverUI"), "true");
}

// No video to be had: the failure dialog, closed the same way.
TEST_F(KeyboardAdvertsTest, TheFailureDialogClosesWithEscape) {
    ASSERT_EQ(run("ads fill off"), "ok");
    ASSERT_EQ(run("gauge 0.9"), "ok");
    ASSERT_EQ(run("key Space"), "ok");
    ASSERT_EQ(run("advance 8.5"), "ok");
    ASSERT_EQ(run("active gameOverUI"), "true");
    ASSERT_TRUE(tabTo(*driver, "watchAdOnClick"));
    ASSERT_EQ(run("key Enter"), "ok");
    ASSERT_EQ(run("advance 6"), "ok");
    ASSERT_EQ(run("active adFailureUI"), "true");
    EXPECT_EQ(focusableOutside(*driver, "adFailureUI"), std::vector<std::string>{});
    ASSERT_EQ(run("key Escape"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active adFailureUI"), "false");
    // Closing it goes on to the launch pad, where the keys find the launch button again.
    EXPECT_EQ(run("active launchButton"), "true");
    EXPECT_EQ(run("key Space"), "ok");
}

using KeyboardColonyTest = ColonyFixture;

// To the station by the direct-travel button, build, look inside and come back, all by keyboard.
TEST_F(KeyboardColonyTest, TheWayToAColonyAndBackByKeyboard) {
    ASSERT_EQ(run("set reachedSpace true"), "ok");
    ASSERT_EQ(run("set landedMoon true"), "ok");  // the direct flights show from the Moon on
    ASSERT_EQ(run("load Earth"), "ok");
    for (int i = 0; i < 300 && run("active goSpaceStationDirect") != "true"; ++i) run("frames 1");
    ASSERT_TRUE(tabTo(*driver, "goSpaceStationDirect"));
    ASSERT_EQ(run("key Enter"), "ok");
    for (int i = 0; i < 600 && run("scene") != "SpaceStation"; ++i) run("frames 1");
    ASSERT_EQ(run("scene"), "SpaceStation");
    run("frames 30");
    if (run("active continueButtonOnClick") == "true") {  // the arrival's screen first
        ASSERT_TRUE(tabTo(*driver, "continueButtonOnClick"));
        ASSERT_EQ(run("key Enter"), "ok");
        run("frames 60");
    }
    ASSERT_EQ(run("scene"), "SpaceStation");
    ASSERT_EQ(run("set cash 10000"), "ok");
    run("frames 12");
    ASSERT_TRUE(tabTo(*driver, "buildModuleOnClick"));
    ASSERT_EQ(run("key Enter"), "ok");
    EXPECT_EQ(run("get spaceStationLevel"), "1");
    run("frames 12");
    ASSERT_TRUE(tabTo(*driver, "moveInsideSpaceStation"));
    ASSERT_EQ(run("key Enter"), "ok");
    run("frames 60");
    ASSERT_EQ(run("active moveOutsideSpaceStation"), "true");
    ASSERT_EQ(run("key Escape"), "ok");  // back outside
    run("frames 60");
    EXPECT_EQ(run("scene"), "SpaceStation");
    EXPECT_EQ(run("active buildModuleOnClick"), "true");
    ASSERT_EQ(run("key Escape"), "ok");  // back to Earth
    for (int i = 0; i < 600 && run("scene") != "Earth"; ++i) run("frames 1");
    EXPECT_EQ(run("scene"), "Earth");
}

// The consent questions of the loading scene: answered by keyboard alone.
class KeyboardConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        HeadlessDriver::Options o;
        o.clock = "3/14/2026 9:30:00 AM";
        driver = std::make_unique<HeadlessDriver>(o);
        driver->session().adNetwork()->setConsent(ConsentDialogState::Applies);
    }
    void TearDown() override {
        driver.reset();
        Log::setEchoToStderr(true);
    }
    std::string run(const std::string& command) { return driver->execute(command); }
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(KeyboardConsentTest, TheQuestionsAreAnsweredByKeyboard) {
    for (int i = 0; i < 600 && run("active GDPR_UI") != "true"; ++i) run("frames 1");
    ASSERT_EQ(run("active GDPR_UI"), "true");
    EXPECT_EQ(focusableOutside(*driver, "GDPR_UI"), std::vector<std::string>{});
    // Each question is answered "yes" with the focus on it, until the game goes on.
    for (int question = 0; question < 6 && run("active GDPR_UI") == "true"; ++question) {
        std::string at;
        for (int i = 0; i < 20; ++i) {
            at = run("key Tab");
            if (at.size() > 4 && at.compare(at.size() - 4, 4, "_Yes") == 0) break;
        }
        ASSERT_EQ(at.substr(at.size() - 4), "_Yes") << "no yes to go to; the focus is on " << at;
        ASSERT_EQ(run("key Enter"), "ok");
        run("frames 30");
    }
    for (int i = 0; i < 600 && run("scene") != "Earth"; ++i) run("frames 1");
    EXPECT_EQ(run("scene"), "Earth");
}

}  // namespace

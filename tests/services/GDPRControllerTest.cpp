/*
 * Drives the consent screens by pressing their buttons and checks what an answer leaves behind:
 * the saved time and flag in DataController, the consent passed to the ad network and the status
 * of the loading controller. A table of click sequences covers the ways through the four screens.
 * Further tests cover the switches, the partner list and a restart of the flow. The last part
 * checks when the game scene's reminder panel shows and that its button leads to the loading
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.hpp"
#include "scenes/ConsentScreens.hpp"
#include "services/AdsFixture.hpp"
#include "services/GDPRController.hpp"
#include "services/GDPR_Warning.hpp"
#include "startup/LoadingSceneController.hpp"
#include "support/CaseName.hpp"

namespace {

// The loading scene's consent screen built from its assets, with a loading
// controller that stands still in the consent step (its own sequence is off).
class GDPRControllerTest : public AdsFixture {
protected:
    void SetUp() override {
        GameObject& controller = object("LoadingSceneController");
        loading = &controller.addComponent<LoadingSceneController>();
        loading->setEnabled(false);
        gdprUI = &object("GDPR_UI");
        gdpr = &buildConsentScreens(*gdprUI);
        // Built first and hidden afterwards, so that openFlow can switch it on as the loading
        // scene does.
        gdprUI->setActive(false);
        step();
        // Both saved values start out different from what an answer leaves: the flag is true and
        // the time is an old one. A test can so tell an untouched save from a written one.
        DataController::GDPR_Ignored = true;
        DataController::GDPR_Consent_Done_At = std::string("1/2/2025 3:04:05 PM");
    }

    // What the loading scene does in its consent step.
    void openFlow() {
        gdprUI->setActive(true);
        // The screens must be active before this holds. A failed ASSERT returns from this helper
        // alone, not from the test that called it.
        ASSERT_EQ(GDPRController::Instance, gdpr);
        gdpr->initialise_GDPR_Flow();
        // Set after the flow is initialised and before the step, so that an answer has a status to
        // move on from.
        loading->currentStatus = LSCStatus::processingGDPR;
        step();
    }

    // Presses the active button of that name, as a player would.
    void click(const std::string& name) {
        // An inactive button counts as absent here, so a click also proves that its screen is
        // showing.
        GameObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name << " is not on screen";
        ASSERT_TRUE(o->getComponent<Button>()->press()) << name;
        step();
    }

    // An object that does not exist reads as hidden, so a misspelt name passes a check for hidden;
    // a check for shown is what proves the name.
    bool shows(const std::string& name) {
        GameObject* o = scene().findIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
    // Both a yes and a final no move the loading controller on, so this tells that the question is
    // settled, not how.
    bool answered() const { return loading->currentStatus == LSCStatus::finishedGDPR; }

    LoadingSceneController* loading = nullptr;
    GameObject* gdprUI = nullptr;
    GDPRController* gdpr = nullptr;
};

TEST_F(GDPRControllerTest, TheFlowOpensOnItsFirstScreenWithBothSwitchesOnAndThePartnersHidden) {
    openFlow();
    EXPECT_EQ(gdpr->shownScreen(), 1);
    for (const char* hidden : {"GDPR_UI_2", "GDPR_UI_3", "GDPR_UI_4", "partnerList"}) EXPECT_FALSE(shows(hidden)) << hidden;
    EXPECT_TRUE(gdpr->analytics);
    EXPECT_TRUE(gdpr->advertising);
    EXPECT_FALSE(answered());
}

// The three screen values must stay together and in this order, because the expected screen number
// is computed from the distance to screen2.
enum class Outcome { consent, refusal, screen2, screen3, screen4 };

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct FlowCase {
    const char* name;
    std::vector<std::string> clicks;
    Outcome outcome;
};

class GDPRFlowTest : public GDPRControllerTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(GDPRFlowTest, TheAnswersLeadThroughTheScreens) {
    const FlowCase& c = GetParam();
    openFlow();
    for (const std::string& name : c.clicks) {
        click(name);
        // A failed ASSERT inside click leaves click alone; without this check the remaining clicks
        // would go on from the wrong screen.
        if (HasFatalFailure()) return;
    }
    switch (c.outcome) {
        case Outcome::consent:
            EXPECT_TRUE(answered());
            EXPECT_EQ(DataController::GDPR_Consent_Done_At.get(), "3/14/2026 9:30:00 AM");
            // The fixture set this to true, so the answer itself must have cleared it.
            EXPECT_FALSE(DataController::GDPR_Ignored.get());
            EXPECT_EQ(network().hasUserConsent(), true);
            EXPECT_TRUE(log.contains("GDPR consent rececived = 3/14/2026 9:30:00 AM"));
            break;
        case Outcome::refusal:
            EXPECT_TRUE(answered());
            // A refusal ends the step like a consent does, but it empties the recorded time
            // instead of renewing it.
            EXPECT_EQ(DataController::GDPR_Consent_Done_At.get(), "");
            EXPECT_FALSE(DataController::GDPR_Ignored.get());
            EXPECT_EQ(network().hasUserConsent(), false);
            break;
        default:
            EXPECT_FALSE(answered());
            // For screen4 this is 4 - 2 + 2 = 4.
            EXPECT_EQ(gdpr->shownScreen(), static_cast<int>(c.outcome) - static_cast<int>(Outcome::screen2) + 2);
            // An empty optional means that the network has been told nothing yet, which differs
            // from a refusal's false.
            EXPECT_FALSE(network().hasUserConsent().has_value());
            EXPECT_EQ(DataController::GDPR_Consent_Done_At.get(), "1/2/2025 3:04:05 PM");
            break;
    }
}

// Yes on the first or second screen consents at once, while two times no leads to the switches on
// the third. Yes there consents if both are on and otherwise opens the fourth screen, where yes
// goes back to the switches and no refuses. BackThenBothOnAgain presses analyticsSwitch twice: the
// first press turns it off, that state survives the way back, and the second press turns it on
// again.
INSTANTIATE_TEST_SUITE_P(
    Answers, GDPRFlowTest,
    ::testing::Values(
        FlowCase{"YesAtOnce", {"GDPR_1_Yes"}, Outcome::consent},
        FlowCase{"YesOnTheSecond", {"GDPR_1_No", "GDPR_2_Yes"}, Outcome::consent},
        FlowCase{"NoTwiceShowsTheSwitches", {"GDPR_1_No", "GDPR_2_No"}, Outcome::screen3},
        FlowCase{"SwitchesOnAndYes", {"GDPR_1_No", "GDPR_2_No", "GDPR_3_Yes"}, Outcome::consent},
        FlowCase{"AnalyticsOffAsksAgain", {"GDPR_1_No", "GDPR_2_No", "analyticsSwitch", "GDPR_3_Yes"}, Outcome::screen4},
        FlowCase{"AdvertisingOffAsksAgain", {"GDPR_1_No", "GDPR_2_No", "advertisingSwitch", "GDPR_3_Yes"},
                 Outcome::screen4},
        FlowCase{"GoingBackFromTheLastScreen",
                 {"GDPR_1_No", "GDPR_2_No", "advertisingSwitch", "GDPR_3_Yes", "GDPR_4_Yes"},
                 Outcome::screen3},
        FlowCase{"BackThenBothOnAgain",
                 {"GDPR_1_No", "GDPR_2_No", "analyticsSwitch", "GDPR_3_Yes", "GDPR_4_Yes", "analyticsSwitch",
                  "GDPR_3_Yes"},
                 Outcome::consent},
        FlowCase{"Refusal", {"GDPR_1_No", "GDPR_2_No", "analyticsSwitch", "GDPR_3_Yes", "GDPR_4_No"}, Outcome::refusal},
        FlowCase{"NoOnTheSwitchesGoesBackToTheSecond", {"GDPR_1_No", "GDPR_2_No", "GDPR_3_No"}, Outcome::screen2}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST_F(GDPRControllerTest, TheSwitchesShowTheirStateAndAreNotSaved) {
    openFlow();
    click("GDPR_1_No");
    click("GDPR_2_No");
    EXPECT_TRUE(shows("analyticsOn"));
    EXPECT_FALSE(shows("analyticsOff"));
    // Taken after the clicks that lead here, so that nothing but switch presses lies between the
    // two snapshots.
    const auto before = Stores::game().all();

    click("analyticsSwitch");
    EXPECT_FALSE(gdpr->analytics);
    EXPECT_FALSE(shows("analyticsOn"));
    EXPECT_TRUE(shows("analyticsOff"));
    EXPECT_TRUE(shows("advertisingOn"));
    // Analytics is off at this point. This press and the next leave advertising off and analytics
    // on, which shows that the switches do not affect each other.
    click("advertisingSwitch");
    click("analyticsSwitch");
    EXPECT_TRUE(gdpr->analytics);
    EXPECT_FALSE(gdpr->advertising);
    EXPECT_TRUE(shows("analyticsOn"));
    EXPECT_TRUE(shows("advertisingOff"));
    EXPECT_TRUE(Stores::game().all() == before) << "the switches wrote to the saved game";
    EXPECT_FALSE(network().hasUserConsent().has_value());
}

TEST_F(GDPRControllerTest, ThePartnerListOpensAndCloses) {
    openFlow();
    click("GDPR_1_No");
    click("GDPR_2_No");
    EXPECT_FALSE(shows("partnerList"));
    click("partnersButton");
    EXPECT_TRUE(shows("partnerList"));
    click("partnerListClose");
    EXPECT_FALSE(shows("partnerList"));
    // The list lies over the third screen, and closing it must not move the flow.
    EXPECT_EQ(gdpr->shownScreen(), 3);
}

// The first run is left on the third screen with a switch turned off, so a flow that merely
// resumed would fail here.
TEST_F(GDPRControllerTest, ASecondRunOfTheFlowStartsFromTheFirstScreen) {
    openFlow();
    click("GDPR_1_No");
    click("GDPR_2_No");
    click("analyticsSwitch");
    gdpr->initialise_GDPR_Flow();
    step();
    EXPECT_EQ(gdpr->shownScreen(), 1);
}

// ---- The game scene's reminder

struct WarningCase {
    const char* consentDoneAt;
    bool ignored;
    bool panelShows;
};

class GDPRWarningTest : public AdsFixture, public ::testing::WithParamInterface<WarningCase> {};

// Of the four combinations, the panel shows for one: no recorded time and the flag false. Either
// of the two is enough to hide it.
TEST_P(GDPRWarningTest, ThePanelShowsOnlyWhileNoConsentIsRecordedAndNoneWasFoundUnneeded) {
    const WarningCase& c = GetParam();
    // The saved values go in before the panel is built, because the step that follows lets it read
    // them.
    DataController::GDPR_Consent_Done_At = std::string(c.consentDoneAt);
    DataController::GDPR_Ignored = c.ignored;
    GDPR_Warning& warning = buildConsentWarning(object("Canvas"));
    step();
    ASSERT_NE(warning.warningPanel, nullptr);
    EXPECT_EQ(warning.warningPanel->activeSelf(), c.panelShows);
}

INSTANTIATE_TEST_SUITE_P(SavedConsent, GDPRWarningTest,
                         ::testing::Values(WarningCase{"", false, true}, WarningCase{"", true, false},
                                           WarningCase{"3/14/2026 9:30:00 AM", false, false},
                                           WarningCase{"3/14/2026 9:30:00 AM", true, false}),
                         [](const auto& info) {
                             // Looks at the first character, which is the terminating zero for an
                             // empty text. The two parts give four different names, as GoogleTest
                             // requires.
                             return std::string(*info.param.consentDoneAt ? "ConsentDone" : "NoConsent") +
                                    (info.param.ignored ? "_FoundUnneeded" : "");
                         });

// A fixture without a parameter, since the button's test is a plain TEST_F.
class GDPRWarningButtonTest : public AdsFixture {};

TEST_F(GDPRWarningButtonTest, TakesThePlayerBackThroughTheLoadingScene) {
    engine->scenes().registerScene("Earth", [](Scene& s) { buildConsentWarning(s.createObject("Canvas")); });
    // Holds a bare object, so the test ends at the change of scene and no loading sequence runs.
    engine->scenes().registerScene("Loading", [](Scene& s) { s.createObject("LoadingScreen"); });
    engine->scenes().loadScene("Earth");
    step();
    GameObject* button = scene().find("warningPanelButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->getComponent<Button>()->press());
    step();
    EXPECT_EQ(engine->scenes().activeSceneName(), "Loading");
}

}  // namespace

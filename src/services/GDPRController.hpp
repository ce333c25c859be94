#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"

class GameObject;

// The consent flow of the loading scene: four screens with Yes and No, an
// analytics and an advertising switch and a partner list. The answer is saved
// and handed to the ad network as its has-user-consent flag and to the analytics
// uploads (which wait for it); then the loading scene goes on.
//
//   screen | Yes                                   | No
//   1      | consent                               | screen 2
//   2      | consent                               | screen 3
//   3      | consent if both switches on, else 4   | screen 2
//   4      | screen 3                              | refusal
//
// The switches only steer screen 3; they are neither saved nor sent anywhere.
class GDPRController : public Component, public Published<GDPRController> {
public:
    std::vector<GameObject*> UIs;  // the four screens; screen n is entry n - 1
    bool analytics = true;
    bool advertising = true;
    GameObject* analyticsOn = nullptr;
    GameObject* analyticsOff = nullptr;
    GameObject* advertisingOn = nullptr;
    GameObject* advertisingOff = nullptr;
    GameObject* partnerList = nullptr;

    // Publishes itself and resets the flow (partner list hidden, both switches
    // on, every screen hidden). Done when the consent screen first becomes
    // active, so a flow opened in that same moment is not undone a frame later.
    void awake() override;
    void update(float dt) override;  // the switches' faces follow their values

    void initialise_GDPR_Flow();  // shows screen 1

    void UI_1_Yes();
    void UI_1_No();
    void UI_2_Yes();
    void UI_2_No();
    void UI_3_Yes();
    void UI_3_No();
    void UI_4_Yes();
    void UI_4_No();

    void analyticsSupportOnClick();
    void advertisingOnClick();
    void showPartnersList();
    void hidePartnersList();  // the partner list's close button

    void consentReceived();
    void noFinalConsent();

    // Screen index (1 to 4) showing, or 0 when none does.
    int shownScreen() const;

private:
    void showUI(int index);  // entry `index` of UIs alone; -1 hides them all
    void refreshSwitches();
    static void finishLoadingStep();
};

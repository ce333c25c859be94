#pragma once

#include "platform/engine/Component.hpp"

class GameObject;

// The game scene's reminder that no consent has been recorded: its panel shows
// while the saved consent is empty and the loading scene did not find consent
// unneeded; its button goes back through the loading scene, which asks again.
class GDPR_Warning : public Component {
public:
    GameObject* warningPanel = nullptr;

    void start() override;  // shows or hides the panel, once

    void warningPanelButtonOnClick();
};

#include "space/ColonyTraffic.hpp"

#include <algorithm>
#include <cmath>

#include "launch/FloatingTextManager.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "space/CashCollectController.hpp"
#include "space/SpaceUIController.hpp"
#include "state/OtherUtilities.hpp"

namespace colony_traffic {

double dailyIncome() {
    // Scales a per-second income by 86,400 seconds: 2 per second makes 172,800 a day.
    return SpaceUIController::Instance ? SpaceUIController::Instance->getCurrentSceneIncomeValue() * 60 * 60 * 24 : 0.0;
}

void pay(const GameObject& payer, double amount) {
    // A colony without income yet pays nothing: no "$0" over the pad, no empty notes flying.
    if (!(amount > 0)) return;
    if (SpaceUIController::Instance && SpaceUIController::Instance->textManager) {
        FloatingTextManager& texts = *SpaceUIController::Instance->textManager;
        const std::string text = std::string("$").append(OtherUtilities::addCommaToValue(amount));
        texts.show(text, keepInView(payer.transform().position() + Vec3{0, 1, 0}, text, texts.defaultStyle.fontSize),
                   "default");
    }
    if (CashCollectController::Instance) {
        CashCollectController::Instance->collectFromWorldObjectPosition(&payer, amount, 0,
                                                                        CashCollectController::CollectionType::Cash);
    } else {
        // Nothing to fly the icons: the money is still the player's.
        CashCollectController::creditCash(amount);
        Log::write("CashCollectController log : no cash pick-up in this scene; " + payer.name() + " paid directly");
    }
}

Vec3 keepInView(Vec3 at, const std::string& text, float fontSize) {
    const Camera* camera = Camera::main();
    if (camera == nullptr || camera->orthographicSize <= 0) return at;
    const Vec2 canvas = Canvas::referenceSize();
    const float canvasPerUnit = canvas.y / (2 * camera->orthographicSize);
    // A bold figure is about two thirds of the font size wide; the outline and a margin on top.
    const float halfText = (0.65f * fontSize * static_cast<float>(text.size()) + 40) / 2 / canvasPerUnit;
    const float halfView = canvas.x / 2 / canvasPerUnit;
    const float centre = camera->transform().position().x;
    // A text out of the view (the camera is looking elsewhere) stays where it is.
    if (std::fabs(at.x - centre) > halfView + halfText) return at;
    if (halfText >= halfView) return {centre, at.y, at.z};
    at.x = std::clamp(at.x, centre - halfView + halfText, centre + halfView - halfText);
    return at;
}

}  // namespace colony_traffic

#include "platform/ui/Button.hpp"

#include <exception>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"

Button::Button() { raycastTarget = true; }

bool Button::press() {
    if (!isActiveAndEnabled() || isDestroyed() || !interactable || !onClick) return false;
    // Copy first: the handler may rebind or destroy this button.
    const std::function<void()> handler = onClick;
    const std::string name = gameObject().name();
    // A press is a deliberate player action: what it writes is saved with this frame.
    if (Engine::exists()) Engine::current().commitSoon();
    try {
        handler();
    } catch (const std::exception& e) {
        Log::write("Exception in onClick of Button on \"" + name + "\": " + e.what());
    } catch (...) {
        Log::write("Exception in onClick of Button on \"" + name + "\": unknown exception");
    }
    return true;
}

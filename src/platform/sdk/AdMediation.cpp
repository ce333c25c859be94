/*
 * Names consent states and finds the ad service of the running engine.
 */
#include "platform/sdk/AdMediation.hpp"

#include "platform/engine/Engine.hpp"

std::string_view AdMediation::consentDialogStateName(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Applies: return "Applies";
        case ConsentDialogState::DoesNotApply: return "DoesNotApply";
        // Unknown shares the final return with values outside the enum.
        case ConsentDialogState::Unknown: break;
    }
    return "Unknown";
}

AdMediation& AdMediation::current() { return Engine::current().services().get<AdMediation>(); }

#include "platform/sdk/AdMediation.hpp"

#include "platform/demo/DemoAdNetwork.hpp"

namespace {
AdMediation* installed = nullptr;
}

std::string_view AdMediation::consentDialogStateName(ConsentDialogState state) {
    switch (state) {
        case ConsentDialogState::Applies: return "Applies";
        case ConsentDialogState::DoesNotApply: return "DoesNotApply";
        case ConsentDialogState::Unknown: break;
    }
    return "Unknown";
}

AdMediation& AdMediation::current() {
    if (installed) return *installed;
    return DemoAdNetwork::current();
}

void AdMediation::install(AdMediation* mediation) { installed = mediation; }

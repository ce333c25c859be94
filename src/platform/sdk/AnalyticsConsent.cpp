#include "platform/sdk/AnalyticsConsent.hpp"

#include "platform/engine/Engine.hpp"

namespace {

// A run whose analytics upload nothing (no collector, a test) has nothing to do with the answer.
class NoUploads final : public AnalyticsConsent {
public:
    void analyticsConsentGiven() override {}
    void analyticsConsentPending() override {}
    void analyticsConsentRefused() override {}
};

}  // namespace

AnalyticsConsent& AnalyticsConsent::current() {
    if (Engine::exists()) {
        if (AnalyticsConsent* consent = Engine::current().services().find<AnalyticsConsent>()) return *consent;
    }
    static NoUploads none;
    return none;
}

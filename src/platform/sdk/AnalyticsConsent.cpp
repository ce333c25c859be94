#include "platform/sdk/AnalyticsConsent.hpp"

namespace {

class NoUploads final : public AnalyticsConsent {
public:
    void analyticsConsentGiven() override {}
    void analyticsConsentPending() override {}
    void analyticsConsentRefused() override {}
};

AnalyticsConsent* installed = nullptr;

}  // namespace

AnalyticsConsent& AnalyticsConsent::current() {
    if (installed) return *installed;
    static NoUploads none;
    return none;
}

void AnalyticsConsent::install(AnalyticsConsent* consent) { installed = consent; }

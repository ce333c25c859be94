#pragma once

// What the player decided about analytics, told to the service that uploads the
// events. Until it hears a decision nothing leaves the machine: the events wait
// to be uploaded. Calls come from the main thread.
class AnalyticsConsent {
public:
    virtual ~AnalyticsConsent() = default;

    // Consent given, or no consent is needed here: the waiting events go out and
    // new ones follow them.
    virtual void analyticsConsentGiven() = 0;
    // The question is open again (it is being asked): nothing more goes out, new
    // events wait for the answer.
    virtual void analyticsConsentPending() = 0;
    // Consent refused: nothing goes out, the events waiting for an answer are
    // deleted and new ones are not kept for upload.
    virtual void analyticsConsentRefused() = 0;

    // The one in the running engine's services. A run without one uploads
    // nothing anywhere, so the calls then do nothing.
    static AnalyticsConsent& current();
};

/*
 * Turns the store's two kinds of failure reason into text and looks up the service in the running
 * engine. The texts repeat the enumerators' spelling and are string literals, so the returned
 * views never dangle.
 */
#include "platform/sdk/Purchasing.hpp"

#include "platform/engine/Engine.hpp"

std::string_view Purchasing::reasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Only a value outside the enumerators gets here, since each listed reason returns above.
    return "Unknown";
}

std::string_view Purchasing::reasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        // Leaves the switch for the shared return below, so Unknown and a value outside the
        // enumeration give the same text.
        case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

Purchasing& Purchasing::current() { return Engine::current().services().get<Purchasing>(); }

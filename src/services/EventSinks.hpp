#pragma once

#include <exception>
#include <string>

#include "platform/engine/Log.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"

// How the game reports an event: the same log call on both sinks, one after the
// other, for example
//
//   EventSinks::toBoth([&](EventLogController& sink) { sink.logGoodLaunch(level); });
//
// A sink that is not there (no Instance) is written to the debug log and
// skipped; the other sink still gets the call. The log operations themselves
// never throw.
struct EventSinks {
    // AppsFlyerController first, then FBController.
    template <class F>
    static void toBoth(F&& call) {
        toOne(AppsFlyerController::Instance, "AppsFlyerController", call);
        toOne(FBController::Instance, "FBController", call);
    }

    // FBController first, then AppsFlyerController.
    template <class F>
    static void toBothSocialFirst(F&& call) {
        toOne(FBController::Instance, "FBController", call);
        toOne(AppsFlyerController::Instance, "AppsFlyerController", call);
    }

private:
    template <class Sink, class F>
    static void toOne(Sink* sink, const char* name, F& call) {
        if (sink == nullptr) {
            Log::write(std::string("EventLogController log : no ") + name + " to send the event to");
            return;
        }
        try {
            call(static_cast<EventLogController&>(*sink));
        } catch (const std::exception& e) {
            Log::write(std::string(name) + " log : " + e.what());
        }
    }
};

#pragma once

#include <string>
#include <vector>

#include "platform/demo/DemoAdNetwork.hpp"
#include "scenes/LiveServiceCalls.hpp"
#include "services/ALMAXController.hpp"
#include "services/AnalyticsFixture.hpp"
#include "services/AppsFlyerController.hpp"
#include "services/FBController.hpp"
#include "state/DataController.hpp"

// The analytics fixture with the demo ad network set to quick, certain answers
// (starts in 0.1 s, loads in 1 s, fetches variables in 0.5 s, never fails), a
// new saved game, and the long-lived holder with both event sinks and the ad
// controller. The ad controller's calls into the game are the game's own.
class AdsFixture : public AnalyticsFixture {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    AdsFixture() {
        DataController().setupNewGame();
        settings.initDelay = 0.1f;
        settings.loadDelay = 1.0f;
        settings.variablesDelay = 0.5f;
        settings.failRate = 0;
        settings.noFillErrorCode = 204;
        settings.displayErrorCode = -23;
        settings.consentDialogState = ConsentDialogState::DoesNotApply;
        settings.rewardedSeconds = 2;
        settings.interstitialSeconds = 1;
        network_.configure(settings);
        services.put<AdMediation>(network_);
        engine->services().put<AdMediation>(network_);
        serviceCalls_.putInto(engine->services());
    }
    ~AdsFixture() override { engine.reset(); }

    DemoAdNetwork& network() { return network_; }

    // The holder, created now; the network starts on its first frame.
    ALMAXController& holder() {
        GameObject& h = object("NoDestroy");
        h.addComponent<AppsFlyerController>();
        h.addComponent<FBController>();
        ads = &h.addComponent<ALMAXController>();
        return *ads;
    }
    // The holder through the network's start and the first two loads.
    ALMAXController& started() {
        holder();
        advance(1.5);
        events();
        return *ads;
    }

    void advance(double seconds) {
        const int frames = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < frames; ++i) engine->step(kFrame);
    }

    // The events with that name, as "SINK key=value key=value".
    std::vector<std::string> named(const nlohmann::ordered_json& all, const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : all) {
            if (e["name"] != name) continue;
            std::string line = e["sink"].get<std::string>();
            for (const auto& [k, v] : e["params"].items()) line += " " + k + "=" + v.get<std::string>();
            out.push_back(line);
        }
        return out;
    }

    // Index of the first log line containing `fragment`, or -1.
    int logIndex(const std::string& fragment) const {
        const auto& lines = log.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }

    DemoAdNetwork network_;
    LiveServiceCalls serviceCalls_;
    DemoAdNetwork::Settings settings;
    ALMAXController* ads = nullptr;
};

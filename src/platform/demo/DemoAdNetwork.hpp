#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Color.hpp"
#include "platform/sdk/AdMediation.hpp"
#include "platform/ui/ModalLayer.hpp"

class Label;

// The desktop's ad network, offline. It starts after a delay and reports the
// consent-dialog state it is set to; serves the remote variables it is set to;
// loads an ad after a delay, failing at a set rate (drawn from the game's
// Random, so a seed repeats it) or always while it has no fill; and shows a
// full-screen "video": a layer of its own above every screen, with a countdown
// that pays a rewarded video when it ends and a close button that dismisses it
// without paying. Every answer reaches the listener as a main-thread task of
// the running engine.
//
// The application owns one per run and puts it in the run's services. Starting it (initializeSdk)
// begins a fresh run: nothing loaded, nothing showing, variables not fetched,
// answers still on their way from an earlier run dropped. Main thread only.
class AssetFile;

class DemoAdNetwork : public AdMediation {
public:
    // What the network does; the build's values are in assets/ads.json
    // ("demoNetwork"), handed over by the application at start-up.
    struct Settings {
        float initDelay = 0.5f;       // seconds from initializeSdk to sdkInitialized
        float loadDelay = 2.0f;       // seconds from a load to its answer
        float variablesDelay = 1.0f;  // seconds from loadVariables to variablesUpdated
        double failRate = 0.0;        // share of loads that fail, 0 to 1
        int noFillErrorCode = 204;    // the code a failed load reports
        int displayErrorCode = -23;   // the code of an ad that cannot be shown
        ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
        std::map<std::string, std::string> variables;  // the remote variables served
        float rewardedSeconds = 15;     // length of a rewarded video
        float interstitialSeconds = 5;  // length of an interstitial
        std::string rewardLabel = "reward";
        int rewardAmount = 1;

        struct Screen {
            int sortOrder = 1000;
            std::string rewardedTitle = "Rewarded video";
            std::string interstitialTitle = "Advertisement";
            std::string rewardedCountdown = "Reward in ";   // followed by the whole seconds left
            std::string interstitialCountdown = "Ends in ";
            std::string secondsSuffix = " s";
            std::string closeCaption = "Close";
            std::string learnMoreCaption = "Learn more";
            Color backdrop{0.02f, 0.02f, 0.05f, 0.96f};
            Color panel{0.12f, 0.16f, 0.26f, 1};
            Color text{1, 1, 1, 1};
            Color button{0.25f, 0.3f, 0.42f, 1};
            Color accent{1, 0.8f, 0.2f, 1};
        } screen;

        // From a JSON object such as the section "demoNetwork" of assets/ads.json
        // (file "assets/ads.json", sectionKey "demoNetwork"). Every key must be
        // there; a missing or malformed one raises std::invalid_argument naming
        // the file, the key and what was expected, e.g.
        // "assets/ads.json: key 'demoNetwork.failRate': expected a number from 0 to 1, got 2".
        // Read from a section of an asset file (assets/ads.json, "demoNetwork"); throws AssetError
        // naming the file and key of a value that is missing or malformed.
        static Settings fromAsset(const AssetFile& file, const std::string& section);
    };

    // New settings; also restores fill and the consent state to them and starts
    // afresh as initializeSdk does (nothing loaded, nothing showing, not started).
    void configure(const Settings& settings);
    const Settings& settings() const { return settings_; }
    // Back to the configured settings and a network that has not started.
    void reset();

    // Testing and driver switches.
    void setFill(bool fill);  // false: every load fails with noFillErrorCode
    bool fill() const { return fill_; }
    // The state the next sdkInitialized reports (also when a start is under way).
    void setConsent(ConsentDialogState state) { consent_ = state; }
    ConsentDialogState consent() const { return consent_; }
    // Serves `value` for `name` from now on; when the variables were fetched
    // already, variablesUpdated follows.
    void setVariable(const std::string& name, const std::string& value);

    // The video on screen.
    bool isShowing() const { return showing_ != Kind::none; }
    bool isShowingRewarded() const { return showing_ == Kind::rewarded; }
    float secondsLeft() const { return secondsLeft_; }
    // Ends the video as if it had played to its end: a rewarded one pays
    // (rewardedReceivedReward, then rewardedHidden), an interstitial is hidden.
    // False when nothing shows.
    bool finishVideo();
    // The close button: dismissed without paying (hidden only). False when nothing shows.
    bool closeVideo();
    // The player taps the advert (rewardedClicked). False unless a rewarded video shows.
    bool clickVideo();

    // What the game told it.
    const std::string& sdkKey() const { return sdkKey_; }
    std::optional<bool> hasUserConsent() const { return hasUserConsent_; }

    // AdMediation
    void setListener(Callbacks* callbacks) override { listener_ = callbacks; }
    void clearListener(Callbacks* callbacks) override {
        if (listener_ == callbacks) listener_ = nullptr;
    }
    void setSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void initializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    void setHasUserConsent(bool hasUserConsent) override;
    void loadVariables() override;
    std::string getVariable(const std::string& name, const std::string& defaultValue) const override;
    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId) override;
    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;
    void showMediationDebugger() override;

    // The names of the screen's objects, for clicks and tests.
    static constexpr const char* screenName = "DemoAdScreen";
    static constexpr const char* closeButtonName = "adVideoClose";
    static constexpr const char* learnMoreButtonName = "adVideoLearnMore";
    static constexpr const char* countdownLabelName = "adVideoCountdown";

private:
    enum class Kind { none, interstitial, rewarded };
    struct Slot {
        uint64_t ticket = 0;     // the newest load; answers of older ones are dropped
        bool loaded = false;
        std::string unit;        // the unit that loaded
    };

    void startAfresh();
    Slot& slot(Kind kind) { return kind == Kind::interstitial ? interstitial_ : rewarded_; }
    const Slot& slot(Kind kind) const { return kind == Kind::interstitial ? interstitial_ : rewarded_; }
    void load(Kind kind, const std::string& adUnitId);
    void show(Kind kind, const std::string& adUnitId);
    void openScreen(Kind kind);
    void closeScreen();
    void tick(float dt);
    // Runs `answer` on the listener at the next frame, or after `delay` seconds;
    // dropped when the network has been started afresh meanwhile.
    void answer(std::function<void(Callbacks&)> answer, float delay = 0);
    void requireStarted(const char* what) const;

    Settings settings_;
    bool fill_ = true;
    ConsentDialogState consent_ = ConsentDialogState::Unknown;
    std::map<std::string, std::string> variables_;

    Callbacks* listener_ = nullptr;
    std::string sdkKey_;
    std::optional<bool> hasUserConsent_;
    uint64_t run_ = 0;  // bumped by every fresh start
    bool starting_ = false;
    bool initialized_ = false;
    bool variablesLoaded_ = false;
    Slot interstitial_, rewarded_;

    Kind showing_ = Kind::none;
    std::string showingUnit_;
    float secondsLeft_ = 0;
    ModalLayer screen_;           // the video's screen; it runs the countdown
    Label* countdown_ = nullptr;  // on screen_ while it is open
};

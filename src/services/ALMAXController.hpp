#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Published.hpp"
#include "platform/sdk/AdMediation.hpp"
#include "services/RewardType.hpp"

class AssetFile;

// The consent requirement as the ad network reports it, saved as an integer in
// DataController::GDPR_Required_Type and read by the loading scene.
enum class GDPR_Required_Status { loading = 0, Yes = 1, No = 2, Unknown = 3 };

// The game's only door to the ad network. It starts the network and records
// whether consent is required, reads the remote A/B variables that decide
// whether interstitials show, keeps one interstitial and one rewarded video
// loaded (reloading after each use or failure), shows an interstitial when the
// rules allow it, and shows a rewarded video for a RewardType, paying it through
// the asking screen's continuation once the video has been watched.
//
// It lives on the long-lived holder, so it is there from the loading scene's
// first frame on; every screen reaches it through Instance.
class ALMAXController : public Component, public Published<ALMAXController> {
public:
    // The build's settings (assets/ads.json): the network's SDK key (86 letters,
    // digits and hyphens), the two ad units (16 lowercase hexadecimal digits
    // each) and the wait before a failed load is tried again.
    struct BuildSettings {
        std::string sdkKey;
        std::string interstitialAdUnitId;
        std::string rewardedAdUnitId;
        float loadRetryDelay = 3;

        // Throws AssetError naming the file and key when one is missing or malformed.
        static BuildSettings fromAsset(const AssetFile& file);
        static const BuildSettings& get();  // assets/ads.json, read once
    };

    bool isRewardAdReady = false;        // a rewarded video has loaded at least once in this run
    bool isInterstitialAdReady = false;  // an interstitial has loaded at least once in this run
    float interstitialsTimer = 0;        // seconds of play counted towards the next interstitial
    RewardType currentRewardType = RewardType::NA;  // the video last asked for; never cleared

    ALMAXController();
    ~ALMAXController() override;

    void awake() override;   // publishes itself, takes the key and the two units
    void start() override;   // starts the network
    void update(float dt) override;  // the interstitial timer
    void onDestroy() override;

    // Stores the type, marks an advert as playing and shows a rewarded video
    // when one is ready; true when it was shown.
    bool showRewardAd(RewardType rewardType);
    // Shows an interstitial when the rules allow it and one is ready.
    void showInterstitialAd();
    bool canShowInterstitialAd();

    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();

    // Pays currentRewardType through its screen's continuation, cleans up and
    // reports "incent_reward" when something was paid.
    void giveReward();
    void postAdWatchCleanUps();
    // A rewarded video that was waited for could not play: clean up and tell the player.
    void handleError(int errorCode, const std::string& message);

    // Reads the remote variables into the saved state, once per saved game.
    void get_AB_TestVariables(int order);

    // "ALMAXController log : <message>" to the debug log and the console's log.
    static void log(const std::string& message);

    // The network's answers.
    void OnSdkInitializedEvent(const AdMediation::SdkConfiguration& configuration);
    void OnVariablesUpdatedEvent();

    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdMediation::Reward& reward);

    // Decimal integer text as the remote variables hold it: blanks around it and
    // a sign allowed. Throws std::invalid_argument (not a number) or
    // std::out_of_range (beyond 32 bits) with the message the logs carry.
    static int parseInteger(const std::string& text);

private:
    // True when a screen's continuation ran (the reward was given).
    bool payContinuation();
    // The clean-up after an interstitial. A rewarded video the player is waiting for
    // stays waited for, so that its failure still reaches the player.
    void interstitialCleanUps();
    void retryLater(void (ALMAXController::*load)());
    static void toggleSound(bool soundOn);

    std::string SDK_Key;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    float loadRetryDelay_ = 3;
    // A rewarded video was asked for and has neither paid, failed to the player nor been closed.
    bool awaitingRewarded_ = false;

    AdMediation::Callbacks callbacks_;
    std::shared_ptr<ALMAXController*> self_;  // delayed reloads reach the controller only while it lives
};

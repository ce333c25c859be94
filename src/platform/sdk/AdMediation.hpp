#pragma once

#include <functional>
#include <string>
#include <string_view>

// Whether the network's consent dialog applies to the player, as the network
// reports it when it has started.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

// The ad-mediation service: started with the build's SDK key, it serves
// interstitial and rewarded videos by ad unit, reports whether a consent dialog
// applies, keeps the player's has-user-consent flag, serves remote variables and
// has a debugger screen.
//
// Calls come from the main thread. Every answer comes later, as a main-thread
// task, through the handlers of the listener (a set of callbacks the game owns).
// An implementation may throw std::exception on failure; the caller catches.
class AdMediation {
public:
    struct SdkConfiguration {
        ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };

    // The handlers the network calls; an empty one is skipped. The game keeps
    // the object alive while it is installed with setListener.
    struct Callbacks {
        std::function<void(const SdkConfiguration&)> sdkInitialized;
        std::function<void()> variablesUpdated;

        std::function<void(const std::string& adUnitId)> interstitialLoaded;
        std::function<void(const std::string& adUnitId, int errorCode)> interstitialLoadFailed;
        std::function<void(const std::string& adUnitId, int errorCode)> interstitialFailedToDisplay;
        std::function<void(const std::string& adUnitId)> interstitialHidden;

        std::function<void(const std::string& adUnitId)> rewardedLoaded;
        std::function<void(const std::string& adUnitId, int errorCode)> rewardedLoadFailed;
        std::function<void(const std::string& adUnitId, int errorCode)> rewardedFailedToDisplay;
        std::function<void(const std::string& adUnitId)> rewardedDisplayed;
        std::function<void(const std::string& adUnitId)> rewardedClicked;
        std::function<void(const std::string& adUnitId)> rewardedHidden;
        std::function<void(const std::string& adUnitId, const Reward& reward)> rewardedReceivedReward;
    };

    virtual ~AdMediation() = default;

    // The one listener; nullptr removes it. clearListener removes `callbacks`
    // only when it is the one installed (a newer listener stays).
    virtual void setListener(Callbacks* callbacks) = 0;
    virtual void clearListener(Callbacks* callbacks) = 0;

    virtual void setSdkKey(const std::string& sdkKey) = 0;
    // Starts the service; sdkInitialized follows with its configuration.
    virtual void initializeSdk() = 0;
    virtual bool isInitialized() const = 0;

    virtual void setHasUserConsent(bool hasUserConsent) = 0;

    // Remote variables: loadVariables fetches them (variablesUpdated follows);
    // getVariable answers `defaultValue` for a name it does not have (yet).
    virtual void loadVariables() = 0;
    virtual std::string getVariable(const std::string& name, const std::string& defaultValue) const = 0;

    virtual void loadInterstitial(const std::string& adUnitId) = 0;
    virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void showInterstitial(const std::string& adUnitId) = 0;

    virtual void loadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void showRewardedAd(const std::string& adUnitId) = 0;

    virtual void showMediationDebugger() = 0;

    // "Applies", "DoesNotApply" or "Unknown".
    static std::string_view consentDialogStateName(ConsentDialogState state);

    // The one in the running engine's services (Engine::current().services());
    // throws MissingService when the set-up put none in.
    static AdMediation& current();
};

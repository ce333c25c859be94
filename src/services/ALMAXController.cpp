/*
 * Drives the ad network from start-up to payout. awake copies the settings and start hands the key
 * to the SDK, so awake has to run first; the initialised callback then installs the advert
 * handlers and asks for the first loads. From there the network's callbacks carry control: a
 * closed or failed advert leads to another load, and a received reward leads to giveReward. The
 * interstitial and rewarded paths share isPlayingAd, the sound switch and interstitialsTimer,
 * which postAdWatchCleanUps resets for both.
 */
#include "services/ALMAXController.hpp"

#include <cctype>
#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/values/TextFormat.hpp"
#include "services/AdvertCalls.hpp"
#include "services/EventSinks.hpp"
#include "services/RewardContinuations.hpp"
#include "state/DataController.hpp"

namespace {

// The cast matters because std::isalnum is undefined for a negative char, which a byte above 127
// can be.
bool isKeyCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }
bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Blanks as the platform's integer parsing skips them around the digits.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }


}  // namespace

// ---- Settings of the build

ALMAXController::BuildSettings ALMAXController::BuildSettings::fromAsset(const AssetFile& file) {
    BuildSettings s;
    // Throws on every call, so the code after a failed check is never reached with a bad value.
    auto wrong = [&](const std::string& key, const std::string& expected, const std::string& got) {
        throw AssetError("assets/" + file.name() + ": key '" + key + "': expected " + expected + ", got " + got);
    };

    s.sdkKey = file.text("sdkKey");
    // The length sets the first answer and each character can only turn it to false: 86 characters
    // with one underscore fail, and an empty key fails on its length alone.
    bool keyOk = s.sdkKey.size() == 86;
    for (char c : s.sdkKey) keyOk = keyOk && isKeyCharacter(c);
    // The key itself is not repeated in the message.
    if (!keyOk) {
        wrong("sdkKey", "86 letters, digits and hyphens",
              std::to_string(s.sdkKey.size()) + " characters" +
                  (s.sdkKey.size() == 86 ? " with others among them" : ""));
    }

    // Both units obey the same rule, so one loop checks them and the key name picks the field to
    // fill.
    for (const char* key : {"interstitialAdUnitId", "rewardedAdUnitId"}) {
        std::string unit = file.text(key);
        bool ok = unit.size() == 16;
        for (char c : unit) ok = ok && isLowerHex(c);
        if (!ok) wrong(key, "16 lowercase hexadecimal digits", "\"" + unit + "\"");
        (std::string(key) == "interstitialAdUnitId" ? s.interstitialAdUnitId : s.rewardedAdUnitId) = unit;
    }

    s.loadRetryDelay = file.real("loadRetryDelay");
    // Written as a negated comparison so that NaN fails too, since NaN > 0 is false. Infinity
    // would pass that test and is caught by isfinite.
    if (!(s.loadRetryDelay > 0) || !std::isfinite(s.loadRetryDelay)) {
        wrong("loadRetryDelay", "seconds above 0", TextFormat::toString(s.loadRetryDelay));
    }
    return s;
}

const ALMAXController::BuildSettings& ALMAXController::BuildSettings::get() {
    return AssetLoader::current().view<BuildSettings>("ads.json", fromAsset);
}

// ---- Life

ALMAXController::ALMAXController() : self_(std::make_shared<ALMAXController*>(this)) {}

ALMAXController::~ALMAXController() {
    *self_ = nullptr;
    // An exception leaving a destructor would end the program, so even a missing SDK is passed
    // over in silence here.
    try {
        AdMediation::current().clearListener(&callbacks_);
    } catch (...) {
    }
}

void ALMAXController::awake() {
    publish();
    // With NA, handleError returns at once, so a load failing before the first request tells the
    // player nothing.
    currentRewardType = RewardType::NA;
    const BuildSettings& settings = BuildSettings::get();
    SDK_Key = settings.sdkKey;
    interstitialAdUnitId = settings.interstitialAdUnitId;
    rewardedAdUnitId = settings.rewardedAdUnitId;
    loadRetryDelay_ = settings.loadRetryDelay;
}

void ALMAXController::start() {
    AdMediation& sdk = AdMediation::current();
    sdk.setListener(&callbacks_);
    // The handlers are filled in before initializeSdk, so an answer that comes during that call
    // already finds them.
    callbacks_.sdkInitialized = [this](const AdMediation::SdkConfiguration& c) { OnSdkInitializedEvent(c); };
    // Saved before the SDK starts, so that it cannot overwrite the real answer;
    // OnSdkInitializedEvent later replaces 0 with 1, 2 or 3.
    DataController::GDPR_Required_Type = static_cast<int>(GDPR_Required_Status::loading);
    callbacks_.variablesUpdated = [this] { OnVariablesUpdatedEvent(); };
    // A failed start is only logged and the game goes on. The advert handlers are not installed
    // until the initialised callback runs.
    try {
        sdk.setSdkKey(SDK_Key);
        sdk.initializeSdk();
    } catch (const std::exception& e) {
        log(std::string("SDK start failed : ") + e.what());
    }
}

// The object can outlive this call, and then self_ can still be locked by a queued reload. The
// null stored inside it is what stops that reload from running on a destroyed component.
void ALMAXController::onDestroy() {
    *self_ = nullptr;
    // The handlers capture a bare this, so the listener has to be withdrawn before the controller
    // goes away.
    try {
        AdMediation::current().clearListener(&callbacks_);
    } catch (const std::exception& e) {
        log(std::string("clearListener : ") + e.what());
    }
}

// ---- Start-up and remote variables

void ALMAXController::OnSdkInitializedEvent(const AdMediation::SdkConfiguration& configuration) {
    InitializeInterstitialAds();
    InitializeRewardedAds();

    // A consent state other than the two tested below stays Unknown, so the saved value always
    // leaves loading here.
    GDPR_Required_Status status = GDPR_Required_Status::Unknown;
    if (configuration.consentDialogState == ConsentDialogState::Applies) status = GDPR_Required_Status::Yes;
    else if (configuration.consentDialogState == ConsentDialogState::DoesNotApply) status = GDPR_Required_Status::No;
    DataController::GDPR_Required_Type = static_cast<int>(status);
    Log::write("GDPR required = " + std::string(AdMediation::consentDialogStateName(configuration.consentDialogState)));

    Log::write("start loading variables function");
    // Caught on its own so that the first read of the variables below still takes place when the
    // request fails.
    try {
        AdMediation::current().loadVariables();
    } catch (const std::exception& e) {
        log(std::string("loadVariables : ") + e.what());
    }
    Log::write("fired loading variables function");

    // Tries the values the SDK can give already; OnVariablesUpdatedEvent repeats the read with 2.
    // The number only labels the log line.
    get_AB_TestVariables(1);
    log("OnSdkInitializedEvent");
}

void ALMAXController::OnVariablesUpdatedEvent() {
    Log::write("AB test variables updated");
    get_AB_TestVariables(2);
}

void ALMAXController::get_AB_TestVariables(int order) {
    Log::write("get_AB_TestVariables started : order = " + std::to_string(order));
    try {
        // A filled interstitial_shown marks the read as done, so later calls keep the saved
        // experiment values. If the SDK gave only the empty default, the field stays empty and the
        // next call reads again.
        if (!DataController::interstitial_shown.get().empty()) return;
        Log::write("Starting to get AB test variables");
        AdMediation& sdk = AdMediation::current();
        DataController::interstitial_shown = sdk.getVariable("interstitial_shown", "");
        DataController::min_level_show_ad = sdk.getVariable("min_level_show_ad", "");
        DataController::interstitial_delay = sdk.getVariable("interstitial_delay", "");
        DataController::experiment_group = sdk.getVariable("experiment_group", "");
        Log::write("interstitial_shown = " + DataController::interstitial_shown.get());
        Log::write("min_level_show_ad = " + DataController::min_level_show_ad.get());
        Log::write("interstitial_delay = " + DataController::interstitial_delay.get());
        Log::write("experiment_group = " + DataController::experiment_group.get());
        // Sent after the four values are stored, so a sink that looks in DataController finds the
        // new ones.
        EventSinks::toBoth([](EventLogController& sink) { sink.logExperimentGroup(); });
    } catch (const std::exception& e) {
        Log::write(std::string("AB test variables get error : ") + e.what());
    }
}

// Trims blanks, takes one optional sign, then gathers digits in 64 bits and checks the range at
// the end. For " -42 " the blanks go, the minus is remembered, 42 is gathered and -42 is returned.
int ALMAXController::parseInteger(const std::string& text) {
    const char* formatMessage = "Input string was not in a correct format.";
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Empty text, blanks alone and a sign without digits all end here.
    if (begin == end) throw std::invalid_argument(formatMessage);
    long long value = 0;
    bool overflow = false;
    for (size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') throw std::invalid_argument(formatMessage);
        // After an overflow the digits are no longer added, but the characters are still checked,
        // so "99999999999x" is reported as badly formed and not as too large.
        if (!overflow) {
            value = value * 10 + (c - '0');
            // The limit is one above INT_MAX because 2147483648 is still valid behind a minus
            // sign. Stopping there keeps value at or below 21474836489, far inside a long long.
            if (value > static_cast<long long>(INT_MAX) + 1) overflow = true;
        }
    }
    if (negative) value = -value;
    // "2147483648" does not set overflow but fails the INT_MAX test here, while "-2147483648"
    // passes as INT_MIN.
    if (overflow || value > INT_MAX || value < INT_MIN) {
        throw std::out_of_range("Value was either too large or too small for an Int32.");
    }
    return static_cast<int>(value);
}

// ---- Interstitials

void ALMAXController::update(float dt) {
    // Time counts only while interstitials are switched on and the level is reached, so play below
    // that level earns no credit. With a minimum of "5", level 4 adds nothing and level 5 adds dt.
    // The empty test comes before parseInteger, which would throw on empty text.
    try {
        const std::string minLevel = DataController::min_level_show_ad;
        if (DataController::interstitial_shown.get() == "1" && !minLevel.empty() &&
            DataController::level >= parseInteger(minLevel)) {
            interstitialsTimer += dt;
        }
    } catch (const std::exception& e) {
        Log::write(std::string("canShowInterstitialAd Error : ") + e.what());
    }
}

// Every doubt is a refusal: a variable that is empty or not a number gives false. With a delay of
// "90", a timer at 89.9 refuses and one at 90 allows.
bool ALMAXController::canShowInterstitialAd() {
    try {
        if (DataController::interstitial_shown.get() != "1") return false;
        const std::string minLevel = DataController::min_level_show_ad;
        if (minLevel.empty() || DataController::level < parseInteger(minLevel)) return false;
        const std::string delay = DataController::interstitial_delay;
        if (delay.empty() || interstitialsTimer < static_cast<float>(parseInteger(delay))) return false;
        return true;
    } catch (const std::exception& e) {
        Log::write(std::string("canShowInterstitialAd Error : ") + e.what());
        return false;
    }
}

void ALMAXController::showInterstitialAd() {
    try {
        if (!canShowInterstitialAd()) return;
        AdMediation& sdk = AdMediation::current();
        // Asks the SDK because isInterstitialAdReady stays true after the first load and says
        // nothing about the present.
        if (!sdk.isInterstitialReady(interstitialAdUnitId)) return;
        // Sound and flag change before the advert appears; interstitialCleanUps undoes both when
        // it is hidden or fails to display.
        toggleSound(false);
        DataController::isPlayingAd = true;
        sdk.showInterstitial(interstitialAdUnitId);
    } catch (const std::exception& e) {
        // The game must not stay silent and "playing an advert" for one that never showed.
        log(std::string("showInterstitialAd : ") + e.what());
        // This also sets interstitialsTimer to 0, so the next attempt waits the full delay instead
        // of repeating at once.
        postAdWatchCleanUps();
    }
}

void ALMAXController::InitializeInterstitialAds() {
    // The handlers go in before LoadInterstitial, so that an answer to the first load cannot be
    // missed.
    callbacks_.interstitialLoaded = [this](const std::string& unit) { OnInterstitialLoadedEvent(unit); };
    callbacks_.interstitialLoadFailed = [this](const std::string& unit, int code) { OnInterstitialFailedEvent(unit, code); };
    callbacks_.interstitialFailedToDisplay = [this](const std::string& unit, int code) {
        InterstitialFailedToDisplayEvent(unit, code);
    };
    callbacks_.interstitialHidden = [this](const std::string& unit) { OnInterstitialDismissedEvent(unit); };
    LoadInterstitial();
}

void ALMAXController::LoadInterstitial() {
    try {
        AdMediation::current().loadInterstitial(interstitialAdUnitId);
    } catch (const std::exception& e) {
        log(std::string("LoadInterstitial failed : ") + e.what());
    }
    log("LoadInterstitial");
}

void ALMAXController::OnInterstitialLoadedEvent(const std::string&) {
    isInterstitialAdReady = true;
    log("OnInterstitialLoadedEvent");
}

void ALMAXController::OnInterstitialFailedEvent(const std::string&, int) {
    interstitialCleanUps();
    // A failed load waits loadRetryDelay_ before the next try, so that a lost connection does not
    // cause an unbroken run of requests. A failed display or a closed advert reloads at once.
    retryLater(&ALMAXController::LoadInterstitial);
    log("OnInterstitialFailedEvent");
}

void ALMAXController::InterstitialFailedToDisplayEvent(const std::string&, int) {
    interstitialCleanUps();
    LoadInterstitial();
    log("InterstitialFailedToDisplayEvent");
}

void ALMAXController::OnInterstitialDismissedEvent(const std::string&) {
    interstitialCleanUps();
    LoadInterstitial();
    log("OnInterstitialDismissedEvent");
}

// ---- Rewarded videos

bool ALMAXController::showRewardAd(RewardType rewardType) {
    // Stored before anything can fail, because the click event, giveReward and handleError learn
    // the type from here and not from the network's callbacks.
    currentRewardType = rewardType;
    awaitingRewarded_ = true;
    try {
        // Set before the readiness test on purpose of the waiting state: when no video is ready
        // the call returns false, yet a load failure that follows still passes the guard in
        // handleError and reaches the player.
        DataController::isPlayingAd = true;
        AdMediation& sdk = AdMediation::current();
        if (!sdk.isRewardedAdReady(rewardedAdUnitId)) return false;
        toggleSound(false);
        sdk.showRewardedAd(rewardedAdUnitId);
        const std::string name = rewardTypeName(rewardType);
        // The view is reported after showRewardedAd returns, so a show call that throws is not
        // counted.
        EventSinks::toBoth([&](EventLogController& sink) { sink.logAdView(name); });
        return true;
    } catch (const std::exception& e) {
        log(std::string("showRewardAd : ") + e.what());
        return false;
    }
}

void ALMAXController::InitializeRewardedAds() {
    callbacks_.rewardedLoaded = [this](const std::string& unit) { OnRewardedAdLoadedEvent(unit); };
    callbacks_.rewardedLoadFailed = [this](const std::string& unit, int code) { OnRewardedAdFailedEvent(unit, code); };
    callbacks_.rewardedFailedToDisplay = [this](const std::string& unit, int code) {
        OnRewardedAdFailedToDisplayEvent(unit, code);
    };
    callbacks_.rewardedDisplayed = [this](const std::string& unit) { OnRewardedAdDisplayedEvent(unit); };
    callbacks_.rewardedClicked = [this](const std::string& unit) { OnRewardedAdClickedEvent(unit); };
    callbacks_.rewardedHidden = [this](const std::string& unit) { OnRewardedAdDismissedEvent(unit); };
    callbacks_.rewardedReceivedReward = [this](const std::string& unit, const AdMediation::Reward& reward) {
        OnRewardedAdReceivedRewardEvent(unit, reward);
    };
    LoadRewardedAd();
}

void ALMAXController::LoadRewardedAd() {
    try {
        AdMediation::current().loadRewardedAd(rewardedAdUnitId);
    } catch (const std::exception& e) {
        log(std::string("LoadRewardedAd failed : ") + e.what());
    }
    log("LoadRewardedAd");
}

void ALMAXController::OnRewardedAdLoadedEvent(const std::string&) {
    isRewardAdReady = true;
    log("OnRewardedAdLoadedEvent");
}

void ALMAXController::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
    // Queued before handleError, whose AdvertCalls::current can throw, so the next load is
    // arranged whatever happens to the message.
    retryLater(&ALMAXController::LoadRewardedAd);
    handleError(errorCode, "Rewarded ad failed to load");
    log("OnRewardedAdFailedEvent");
}

void ALMAXController::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
    LoadRewardedAd();
    handleError(errorCode, "Rewarded ad failed to display");
    log("OnRewardedAdFailedToDisplayEvent");
}

void ALMAXController::OnRewardedAdDisplayedEvent(const std::string&) { log("OnRewardedAdDisplayedEvent"); }

void ALMAXController::OnRewardedAdClickedEvent(const std::string&) {
    const std::string name = rewardTypeName(currentRewardType);
    EventSinks::toBoth([&](EventLogController& sink) { sink.logAdClick(name); });
    log("OnRewardedAdClickedEvent");
}

void ALMAXController::OnRewardedAdDismissedEvent(const std::string&) {
    // Ends the waiting, so a later interstitial clean-up no longer restores isPlayingAd for this
    // video. Payment does not happen here but in the received-reward callback.
    awaitingRewarded_ = false;
    LoadRewardedAd();
    log("OnRewardedAdDismissedEvent");
}

void ALMAXController::OnRewardedAdReceivedRewardEvent(const std::string&, const AdMediation::Reward&) {
    giveReward();
    log("OnRewardedAdReceivedRewardEvent");
}

// ---- Paying and cleaning up

void ALMAXController::giveReward() {
    // The continuation runs first, unguarded; the clean-up and the event follow it.
    awaitingRewarded_ = false;
    // The answer is kept and tested after the clean-up, so that sound and isPlayingAd are restored
    // for an unpaid reward too.
    const bool paid = payContinuation();
    postAdWatchCleanUps();
    // A reward that was not given (its screen has gone) is not reported as one.
    if (!paid) return;
    // Level and silo are read after the continuation has run, so the event carries them as the
    // payout left them.
    const std::string level = TextFormat::toString(DataController::level.get());
    const std::string silo = TextFormat::toString(DataController::currentSilo.get());
    const std::string name = rewardTypeName(currentRewardType);
    const std::string multiplier = TextFormat::toString(rewardCashMultiplier(currentRewardType));
    EventSinks::toBoth([&](EventLogController& sink) { sink.logIncentReward(level, silo, name, multiplier); });
}

bool ALMAXController::payContinuation() {
    const std::string name = rewardTypeName(currentRewardType);
    const std::string* payer = RewardContinuations::payer(currentRewardType);
    if (payer == nullptr) {
        log("giveReward : nothing is registered to pay " + name);
        return false;
    }
    // Logged before the continuation runs, so if it throws, the log still names the payer.
    log("giveReward : " + name + " -> " + *payer);
    return RewardContinuations::pay(currentRewardType);
}

void ALMAXController::postAdWatchCleanUps() {
    DataController::isPlayingAd = false;
    DataController::isJustFinishedAd = true;
    // Passes the player's own setting and not true, so a game that was muted before the advert
    // stays muted.
    toggleSound(DataController::soundOn);
    AdvertCalls::current().saveLatestPlayedTimeStamp();
    // Rewarded videos restart the interstitial wait as well: with a delay of "60", a video paid at
    // 50 seconds means another 60 before an interstitial.
    interstitialsTimer = 0;
    log("postAdWatchCleanUps");
}

void ALMAXController::interstitialCleanUps() {
    // Has to be read first, because postAdWatchCleanUps clears isPlayingAd. If the player asked
    // for a video that was not ready and an interstitial load then fails, the flag is put back and
    // a later rewarded failure is still shown.
    const bool keepWaiting = awaitingRewarded_ && DataController::isPlayingAd;
    postAdWatchCleanUps();
    if (keepWaiting) DataController::isPlayingAd = true;
}

void ALMAXController::handleError(int errorCode, const std::string& message) {
    // Lets through only failures during a request. A background reload that fails in normal play
    // stops here without a message.
    if (currentRewardType == RewardType::NA || !DataController::isPlayingAd) return;
    awaitingRewarded_ = false;
    // Clearing isPlayingAd before the message means a second failure of the same request stops at
    // the guard, so the player is told once.
    postAdWatchCleanUps();
    AdvertCalls::current().showAdFailure(errorCode, message);
    log("handleError");
}

void ALMAXController::log(const std::string& message) {
    const std::string line = "ALMAXController log : " + message;
    Log::write(line);
    // Uses find because this also runs from catch blocks and onDestroy, where a throw from current
    // would replace the error being logged.
    if (AdvertCalls* calls = AdvertCalls::find()) calls->consoleLog(line);
}

void ALMAXController::toggleSound(bool soundOn) { AdvertCalls::current().toggleSound(soundOn); }

void ALMAXController::retryLater(void (ALMAXController::*load)()) {
    // The task holds a weak pointer and not this, so waiting for the delay neither keeps the
    // controller's handle alive nor reaches a dead object.
    std::weak_ptr<ALMAXController*> weak = self_;
    try {
        Engine::current().tasks().postDelayed(loadRetryDelay_, [weak, load] {
            // Two tests for two cases: lock fails once the controller is destructed, and the inner
            // pointer is null once onDestroy has run. Each failed load queues a new task, so tries
            // go on at the same interval.
            if (auto self = weak.lock(); self && *self) ((*self)->*load)();
        });
    } catch (const std::exception& e) {
        log(std::string("reload not scheduled : ") + e.what());
    }
}

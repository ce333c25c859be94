/*
 * Answers the game's ad calls from timers and a countdown layer. A load waits in the engine's task
 * queue and then marks the slot of its ad kind as loaded; show uses up that slot, opens the layer
 * and lets tick count down until finishVideo or closeVideo takes it away. Queued tasks carry the
 * value run_ had when they were made and do nothing once startAfresh has raised it. Loading needs
 * a completed initializeSdk, which in turn needs an SDK key.
 */
#include "platform/demo/DemoAdNetwork.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/ModalLayer.hpp"
#include "platform/ui/WidgetKit.hpp"

// ---- Settings

DemoAdNetwork::Settings DemoAdNetwork::Settings::fromAsset(const AssetFile& file, const std::string& section) {
    auto key = [&](const std::string& k) { return section + "." + k; };
    auto number = [&](const std::string& k, double lo, double hi, const std::string& expected) {
        return file.numberWithin(key(k), lo, hi, expected);
    };
    auto seconds = [&](const std::string& k) {
        return static_cast<float>(number(k, 0, 86400, "seconds from 0 to 86400"));
    };
    auto whole = [&](const std::string& k) { return file.integer(key(k)); };
    auto text = [&](const std::string& k) { return file.text(key(k)); };
    auto color = [&](const std::string& k) { return file.color(key(k)); };
    auto find = [&](const std::string& k) -> const nlohmann::json* {
        return file.has(key(k)) ? &file.raw(key(k)) : nullptr;
    };
    // AssetFile::fail throws, and the code below counts on that: vars, for one, may be null at its
    // check and is dereferenced right after it.
    auto fail = [&](const std::string& k, const std::string& expected, const nlohmann::json*) {
        file.fail(key(k), expected);
    };
    if (!file.has(section) || !file.raw(section).is_object()) file.fail(section, "an object");

    Settings s;
    s.initDelay = seconds("initDelay");
    s.loadDelay = seconds("loadDelay");
    s.variablesDelay = seconds("variablesDelay");
    s.failRate = number("failRate", 0, 1, "a number from 0 to 1");
    s.noFillErrorCode = whole("noFillErrorCode");
    s.displayErrorCode = whole("displayErrorCode");

    const std::string consent = text("consentDialogState");
    if (consent == "Applies") s.consentDialogState = ConsentDialogState::Applies;
    else if (consent == "DoesNotApply") s.consentDialogState = ConsentDialogState::DoesNotApply;
    else if (consent == "Unknown") s.consentDialogState = ConsentDialogState::Unknown;
    else fail("consentDialogState", "\"Applies\", \"DoesNotApply\" or \"Unknown\"", find("consentDialogState"));

    const nlohmann::json* vars = find("variables");
    if (!vars || !vars->is_object()) fail("variables", "an object of texts", vars);
    for (auto it = vars->begin(); it != vars->end(); ++it) {
        if (!it->is_string()) fail("variables." + it.key(), "a text", &*it);
        s.variables[it.key()] = it->get<std::string>();
    }

    // The lower limit keeps a video from ending inside show. With a length of 0, show's tick(0)
    // would call finishVideo at once and queue the reward before rewardedDisplayed.
    s.rewardedSeconds = static_cast<float>(number("rewardedSeconds", 0.1, 3600, "seconds from 0.1 to 3600"));
    s.interstitialSeconds = static_cast<float>(number("interstitialSeconds", 0.1, 3600, "seconds from 0.1 to 3600"));
    s.rewardLabel = text("reward.label");
    s.rewardAmount = whole("reward.amount");

    s.screen.sortOrder = whole("screen.sortOrder");
    s.screen.rewardedTitle = text("screen.rewardedTitle");
    s.screen.interstitialTitle = text("screen.interstitialTitle");
    s.screen.rewardedCountdown = text("screen.rewardedCountdown");
    s.screen.interstitialCountdown = text("screen.interstitialCountdown");
    s.screen.secondsSuffix = text("screen.secondsSuffix");
    s.screen.closeCaption = text("screen.closeCaption");
    s.screen.learnMoreCaption = text("screen.learnMoreCaption");
    s.screen.backdrop = color("screen.backdrop");
    s.screen.panel = color("screen.panel");
    s.screen.text = color("screen.text");
    s.screen.button = color("screen.button");
    s.screen.accent = color("screen.accent");
    return s;
}

namespace {

// Rounds up, so the countdown reads 1 until the time has run out: 4.98 gives "5", 4.0 gives "4"
// and 0.2 gives "1". A negative time counts as 0.
std::string wholeSeconds(float seconds) {
    return std::to_string(static_cast<long long>(std::ceil(std::max(0.0f, seconds))));
}

}  // namespace

// ---- The network

void DemoAdNetwork::configure(const Settings& settings) {
    settings_ = settings;
    reset();
}

// Undoes what setFill, setConsent and setVariable changed since configure. The SDK key must be
// given again before initializeSdk, while the listener stays registered.
void DemoAdNetwork::reset() {
    startAfresh();
    fill_ = true;
    consent_ = settings_.consentDialogState;
    variables_ = settings_.variables;
    sdkKey_.clear();
    hasUserConsent_.reset();
}

// Cuts off queued tasks by raising the number they compare with. Fill, consent state, variables
// and SDK key are left as they are, which lets initializeSdk call this after the key was set.
void DemoAdNetwork::startAfresh() {
    ++run_;
    starting_ = false;
    initialized_ = false;
    variablesLoaded_ = false;
    // A new Slot also puts its ticket back to 0, so ticket numbers repeat from run to run; that is
    // why load's task checks the run as well as the ticket.
    interstitial_ = {};
    rewarded_ = {};
    closeScreen();
}

void DemoAdNetwork::setFill(bool fill) {
    fill_ = fill;
    Log::write(std::string("DemoAdNetwork: fill ") + (fill ? "on" : "off"));
}

// Before the variables are fetched the value is stored without a callback, and getVariable goes on
// giving defaults until loadVariables has finished.
void DemoAdNetwork::setVariable(const std::string& name, const std::string& value) {
    variables_[name] = value;
    if (variablesLoaded_) {
        answer([](Callbacks& c) {
            if (c.variablesUpdated) c.variablesUpdated();
        });
    }
}

// Queues the call even without a delay, so the listener is not entered from inside the method it
// has just called. The listener is looked up when the task runs: one registered in the meantime
// gets the answer, and with none the answer is lost.
void DemoAdNetwork::answer(std::function<void(Callbacks&)> call, float delay) {
    const uint64_t run = run_;
    auto task = [this, run, call = std::move(call)] {
        if (run != run_ || listener_ == nullptr) return;
        call(*listener_);
    };
    Tasks& tasks = Engine::current().tasks();
    if (delay > 0) tasks.postDelayed(delay, std::move(task));
    else tasks.post(std::move(task));
}

void DemoAdNetwork::requireStarted(const char* what) const {
    if (!initialized_) throw std::logic_error(std::string("DemoAdNetwork: cannot ") + what + " before it has started");
}

void DemoAdNetwork::initializeSdk() {
    if (sdkKey_.empty()) throw std::invalid_argument("DemoAdNetwork: no SDK key was given");
    // This must come before run_ is captured below; the other way round the start would find a
    // changed number and drop itself.
    startAfresh();
    starting_ = true;
    Log::write("DemoAdNetwork: starting");
    const uint64_t run = run_;
    Engine::current().tasks().postDelayed(settings_.initDelay, [this, run] {
        if (run != run_) return;
        starting_ = false;
        // Set before the callback, so the listener can load ads from inside sdkInitialized without
        // the exception of requireStarted. The task does not go through answer because the network
        // has to start even with no listener.
        initialized_ = true;
        SdkConfiguration configuration{consent_};
        Log::write("DemoAdNetwork: started, consent dialog " +
                   std::string(consentDialogStateName(configuration.consentDialogState)));
        if (listener_ && listener_->sdkInitialized) listener_->sdkInitialized(configuration);
    });
}

void DemoAdNetwork::setHasUserConsent(bool hasUserConsent) {
    hasUserConsent_ = hasUserConsent;
    Log::write(std::string("DemoAdNetwork: has user consent = ") + (hasUserConsent ? "true" : "false"));
}

// Needs no finished start, but a later initializeSdk raises run_ and drops a fetch under way, so
// the variables have to be asked for after that call.
void DemoAdNetwork::loadVariables() {
    const uint64_t run = run_;
    Engine::current().tasks().postDelayed(settings_.variablesDelay, [this, run] {
        if (run != run_) return;
        variablesLoaded_ = true;
        if (listener_ && listener_->variablesUpdated) listener_->variablesUpdated();
    });
}

std::string DemoAdNetwork::getVariable(const std::string& name, const std::string& defaultValue) const {
    if (!variablesLoaded_) return defaultValue;
    auto it = variables_.find(name);
    return it == variables_.end() ? defaultValue : it->second;
}

// Gives up an ad of this kind that was ready, even if the new load then fails. With two loads in a
// row on a new slot the tickets are 1 and 2; the first task finds 1 against 2 and ends without a
// callback.
void DemoAdNetwork::load(Kind kind, const std::string& adUnitId) {
    requireStarted("load an ad");
    Slot& s = slot(kind);
    s.loaded = false;
    const uint64_t ticket = ++s.ticket;
    const uint64_t run = run_;
    Engine::current().tasks().postDelayed(settings_.loadDelay, [this, run, kind, ticket, adUnitId] {
        Slot& now = slot(kind);
        if (run != run_ || ticket != now.ticket) return;
        const double rate = settings_.failRate;
        // Random is drawn from just when there is fill and the rate lies between 0 and 1, so fixed
        // outcomes leave the game's random sequence untouched. At a rate of 0.25 a draw of 0.1
        // fails and one of 0.6 loads. fill_ is read here, after the delay, so setFill also decides
        // loads under way.
        const bool fails = !fill_ || rate >= 1 || (rate > 0 && Random::value() < rate);
        if (!fails) {
            now.loaded = true;
            now.unit = adUnitId;
        }
        if (listener_ == nullptr) return;
        Callbacks& c = *listener_;
        if (kind == Kind::interstitial) {
            if (fails && c.interstitialLoadFailed) c.interstitialLoadFailed(adUnitId, settings_.noFillErrorCode);
            if (!fails && c.interstitialLoaded) c.interstitialLoaded(adUnitId);
        } else {
            if (fails && c.rewardedLoadFailed) c.rewardedLoadFailed(adUnitId, settings_.noFillErrorCode);
            if (!fails && c.rewardedLoaded) c.rewardedLoaded(adUnitId);
        }
    });
}

void DemoAdNetwork::loadInterstitial(const std::string& adUnitId) { load(Kind::interstitial, adUnitId); }
void DemoAdNetwork::loadRewardedAd(const std::string& adUnitId) { load(Kind::rewarded, adUnitId); }

// Tied to the unit that loaded: with unit A in the slot, asking for unit B gives false.
bool DemoAdNetwork::isInterstitialReady(const std::string& adUnitId) const {
    return initialized_ && interstitial_.loaded && interstitial_.unit == adUnitId;
}

bool DemoAdNetwork::isRewardedAdReady(const std::string& adUnitId) const {
    return initialized_ && rewarded_.loaded && rewarded_.unit == adUnitId;
}

void DemoAdNetwork::showInterstitial(const std::string& adUnitId) { show(Kind::interstitial, adUnitId); }
void DemoAdNetwork::showRewardedAd(const std::string& adUnitId) { show(Kind::rewarded, adUnitId); }

// Before the start this does not throw as load does; the ready checks are false and a display
// failure is queued. A show refused because another ad is up leaves the loaded ad in its slot for
// later.
void DemoAdNetwork::show(Kind kind, const std::string& adUnitId) {
    const bool ready = kind == Kind::interstitial ? isInterstitialReady(adUnitId) : isRewardedAdReady(adUnitId);
    if (!ready || isShowing()) {
        Log::write(std::string("DemoAdNetwork: cannot show the ") + (kind == Kind::interstitial ? "interstitial" : "video") +
                   (isShowing() ? ", another ad is on screen" : ", none is loaded"));
        const int code = settings_.displayErrorCode;
        answer([kind, adUnitId, code](Callbacks& c) {
            auto& handler = kind == Kind::interstitial ? c.interstitialFailedToDisplay : c.rewardedFailedToDisplay;
            if (handler) handler(adUnitId, code);
        });
        return;
    }
    openScreen(kind);
    slot(kind).loaded = false;
    showing_ = kind;
    showingUnit_ = adUnitId;
    secondsLeft_ = kind == Kind::interstitial ? settings_.interstitialSeconds : settings_.rewardedSeconds;
    // Writes the first countdown text, as the label is created empty. It has to follow the
    // assignments above, because tick returns early while showing_ is none and counts from
    // secondsLeft_.
    tick(0);
    if (kind == Kind::rewarded) {
        answer([adUnitId](Callbacks& c) {
            if (c.rewardedDisplayed) c.rewardedDisplayed(adUnitId);
        });
    }
}

// Of the two functions handed to the layer, the first is the countdown step and the second drops
// what must not outlive the screen: the label pointer and the showing state.
void DemoAdNetwork::openScreen(Kind kind) {
    const Settings::Screen& look = settings_.screen;
    DemoAdNetwork* self = this;
    GameObject& root = screen_.open(
        screenName, "adVideo", {look.sortOrder, look.backdrop, look.panel}, {0, 80}, {940, 1240},
        [self](float dt) { self->tick(dt); },
        [self] {
            self->countdown_ = nullptr;
            self->showing_ = Kind::none;
        });
    const bool rewarded = kind == Kind::rewarded;
    widgets::label(root, "adVideoTitle", {0, 560}, {900, 120}, rewarded ? look.rewardedTitle : look.interstitialTitle,
                   72, look.accent);
    countdown_ = &widgets::label(root, countdownLabelName, {0, 80}, {900, 140}, "", 64, look.text);

    ModalLayer::button(root, closeButtonName, {370, 860}, {260, 120}, look.closeCaption, 48, look.button, look.text,
                       [self] { self->closeVideo(); });
    if (rewarded) {
        ModalLayer::button(root, learnMoreButtonName, {0, -640}, {560, 150}, look.learnMoreCaption, 48, look.button,
                           look.accent, [self] { self->clickVideo(); });
    }
}

// Wipes the kind and unit of the video, so a caller that still has to report them copies them
// first, as finishVideo and closeVideo do.
void DemoAdNetwork::closeScreen() {
    showing_ = Kind::none;
    showingUnit_.clear();
    secondsLeft_ = 0;
    countdown_ = nullptr;
    screen_.close();
}

void DemoAdNetwork::tick(float dt) {
    if (!isShowing()) return;
    secondsLeft_ -= dt;
    // With 0.01 seconds left and a frame of 0.016 the rest is below 0 and the video ends. The
    // countdown text is skipped then, as finishVideo has closed the screen.
    if (secondsLeft_ <= 0) {
        finishVideo();
        return;
    }
    if (countdown_) {
        const Settings::Screen& look = settings_.screen;
        const std::string& prefix = showing_ == Kind::rewarded ? look.rewardedCountdown : look.interstitialCountdown;
        countdown_->text = prefix + wholeSeconds(secondsLeft_) + look.secondsSuffix;
    }
}

bool DemoAdNetwork::finishVideo() {
    if (!isShowing()) return false;
    const Kind kind = showing_;
    const std::string unit = showingUnit_;
    closeScreen();
    if (kind == Kind::rewarded) {
        Reward reward{settings_.rewardLabel, settings_.rewardAmount};
        // Reward and hiding are two tasks, queued in this order. If the reward handler starts the
        // network afresh, the hidden task finds another run and is dropped.
        answer([unit, reward](Callbacks& c) {
            if (c.rewardedReceivedReward) c.rewardedReceivedReward(unit, reward);
        });
        answer([unit](Callbacks& c) {
            if (c.rewardedHidden) c.rewardedHidden(unit);
        });
    } else {
        answer([unit](Callbacks& c) {
            if (c.interstitialHidden) c.interstitialHidden(unit);
        });
    }
    return true;
}

bool DemoAdNetwork::closeVideo() {
    if (!isShowing()) return false;
    const Kind kind = showing_;
    const std::string unit = showingUnit_;
    closeScreen();
    answer([kind, unit](Callbacks& c) {
        auto& handler = kind == Kind::rewarded ? c.rewardedHidden : c.interstitialHidden;
        if (handler) handler(unit);
    });
    return true;
}

// The tap does not stop the video: it stays on screen and the countdown goes on towards the
// reward.
bool DemoAdNetwork::clickVideo() {
    if (showing_ != Kind::rewarded) return false;
    const std::string unit = showingUnit_;
    Log::write("DemoAdNetwork: the advert was tapped");
    answer([unit](Callbacks& c) {
        if (c.rewardedClicked) c.rewardedClicked(unit);
    });
    return true;
}

// Puts the state in one log line. The consent dialog value is the one the next start will report,
// which can differ from the one already reported.
void DemoAdNetwork::showMediationDebugger() {
    auto yes = [](bool b) { return b ? "yes" : "no"; };
    Log::write(std::string("DemoAdNetwork debugger: started ") + yes(initialized_) + ", consent dialog " +
               std::string(consentDialogStateName(consent_)) + ", user consent " +
               (hasUserConsent_ ? yes(*hasUserConsent_) : "not given") + ", fill " + yes(fill_) + ", fail rate " +
               std::to_string(settings_.failRate) + ", interstitial loaded " + yes(interstitial_.loaded) +
               ", rewarded loaded " + yes(rewarded_.loaded) + ", showing " + yes(isShowing()));
}

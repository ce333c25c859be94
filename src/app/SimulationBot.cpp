#include "app/SimulationBot.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/HeadlessDriver.hpp"

namespace {

constexpr double kDay = 86400;
constexpr double kStep = 1.0;  // seconds of play between two looks at the screen

// Buttons that close a screen without deciding anything.
const char* const kDismiss[] = {"closeNewRocketUI",   "closeRefillUI",      "adFailureCloseButton",
                                "showInGameUI",       "warningPanelButton", "closeTimeTravelUI",
                                "closeSpecialFuelUI", "closeDailyRewardUI", "closeUI"};

// The three cash upgrades of the upgrade screen: button, price label, name.
struct Upgrade {
    const char* button;
    const char* priceLabel;
    // Compared as text when shop weighs its offers ("speed", "silo", "offline") and also recorded
    // in purchase events, so a new name must be changed there too.
    const char* name;
};
// The order settles ties: with equal prices or equal scores the earlier entry is chosen.
const Upgrade kUpgrades[] = {
    {"upgradeSiloOnClick", "siloUpgradeButtonLabel", "silo"},
    {"upgradeSpeedOnClick", "speedUpgradeButtonLabel", "speed"},
    {"upgradeOfflineIdleEarningOnClick", "offlineEarnUpgradeButtonLabel", "offline"},
};

// The colonies in the order they are reached: the saved values the bot reads (by their keys),
// the word the picker shows and the pad's direct-travel button (none for the far ones).
struct Colony {
    std::string scene, levelKey, systemKey, incomeKey, reachedKey, pickerWord, directButton;
};
const std::vector<Colony>& colonies() {
    static const std::vector<Colony> list = [] {
        std::vector<Colony> out;
        for (const ColonyRow& c : ColonyTable::all()) {
            std::string word(c.displayName);
            for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            out.push_back({std::string(c.scene), std::string(c.level.key()), std::string(c.systemLevel.key()),
                           std::string(c.income.key()), std::string(c.landed.key()), word,
                           std::string(c.directButton)});
        }
        return out;
    }();
    return list;
}
const int kColonyCount = static_cast<int>(ColonyTable::all().size());

// The store's treat boosts, cheapest of each kind first.
const char* const kIncomeBoosts[] = {"incomeBoost_2hr_OnClick", "incomeBoost_4hr_OnClick", "incomeBoost_12hr_OnClick"};
const char* const kTankBoosts[] = {"tankBoost_2hr_OnClick", "tankBoost_4hr_OnClick", "tankBoost_12hr_OnClick"};
const double kBoostHours[] = {2, 4, 12};

int colonyOf(std::string_view scene) {
    for (int i = 0; i < kColonyCount; ++i)
        if (scene == colonies()[i].scene) return i;
    return -1;
}

// substr stops at the end of the text, so a text shorter than the prefix compares unequal instead
// of reading too far.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const char* BotProfile::strategyName(Strategy s) {
    switch (s) {
        case Strategy::Greedy: return "greedy";
        case Strategy::Roi: return "roi";
        case Strategy::Idle: return "idle";
    }
    return "?";
}

// Compares against strategyName, so reading and printing cannot drift apart. The match is
// case-sensitive, and out is left as it was when nothing fits.
bool BotProfile::parseStrategy(std::string_view text, Strategy& out) {
    for (Strategy s : {Strategy::Greedy, Strategy::Roi, Strategy::Idle})
        if (text == strategyName(s)) {
            out = s;
            return true;
        }
    return false;
}

// The generator depends on the profile's seed alone, so a repeated seed repeats the same draws.
// The multiplication is unsigned and simply wraps around; seed 0 starts from 7.
SimulationBot::SimulationBot(HeadlessDriver& driver, BotProfile profile)
    : driver_(driver), profile_(profile), rng_(profile.seed * 0x9E3779B97F4A7C15ull + 7) {
    // RC_SIM_TRACE=1 prints every command and its answer, to see what a bot does.
    const char* t = std::getenv("RC_SIM_TRACE");
    // Unset, empty and anything beginning with 0 leave the trace off.
    trace_ = t != nullptr && *t != '\0' && *t != '0';
}

// Reads an amount as the screen shows it: skips to the first digit, drops commas, then looks for a
// suffix. "$1,234.5K" gives the digits 1234.5 and the rest "K", so 1234500. Without a digit the
// result is NaN, which shop filters out with isfinite.
double SimulationBot::parseShownAmount(std::string_view text) {
    static const char* const suffixes[] = {"K", "M", "B", "T", "aa", "bb", "cc", "dd", "ee", "ff"};
    std::string digits;
    std::size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
        else if (c != ',') break;
    }
    if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
    double value = std::strtod(digits.c_str(), nullptr);
    std::string_view rest = text.substr(i);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    double scale = 1;
    for (const char* s : suffixes) {
        // The scale grows by a thousand with each suffix tried, so the position in the list is the
        // value: K is 1e3, T is 1e12 and aa is 1e15. A suffix out of order would shift those
        // behind it. Case matters.
        scale *= 1000;
        if (startsWith(rest, s)) return value * scale;
    }
    return value;
}

// The one way to the driver, which keeps the command count and the trace complete. The trace goes
// to the error stream, apart from normal output.
std::string SimulationBot::send(const std::string& command) {
    ++commands_;
    std::string answer = driver_.execute(command);
    if (trace_) std::cerr << "[" << play_ << "] " << command << " -> " << answer << "\n";
    return answer;
}

std::vector<std::string> SimulationBot::buttons() {
    std::vector<std::string> out;
    std::istringstream in(send("buttons"));
    for (std::string name; in >> name;) out.push_back(name);
    return out;
}

bool SimulationBot::has(const std::vector<std::string>& list, std::string_view name) const {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// An error answer reads as 0, so callers cannot tell a missing value from a zero. Truth values
// become 1 and 0, which lets flags such as hasStarted be read the same way.
double SimulationBot::number(const std::string& key) {
    const std::string text = send("get " + key);
    if (startsWith(text, "error")) return 0;
    if (text == "true" || text == "True") return 1;
    if (text == "false" || text == "False") return 0;
    return std::strtod(text.c_str(), nullptr);
}

// Playing moves both clocks. Time away moves just real_ and is added in play, so the difference
// between the two is the time spent outside the game.
void SimulationBot::wait(double seconds) {
    if (seconds <= 0) return;
    send("advance " + std::to_string(seconds));
    play_ += seconds;
    real_ += seconds;
}

double SimulationBot::gauge() {
    // A normal draw from two uniform ones (the same on every library).
    const double u1 = std::max(uniform(), 1e-12), u2 = uniform();
    // The Box-Muller transform. The floor of 1e-12 on u1 keeps the logarithm finite when a draw is
    // 0. With u1 about 0.6065 and u2 at 0, z is 1 and the gauge lands one spread above the mean,
    // before the clamp to the range 0 to 1.
    const double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
    return std::clamp(profile_.gaugeMean + profile_.gaugeSpread * z, 0.0, 1.0);
}

void SimulationBot::play(const std::function<void(int)>& progress) {
    // Asked before the loading wait, as the game may set the flag while it loads. For a new game
    // the last daily reward then starts at -1, so noteChanges also reports one that was paid
    // during loading.
    const bool newGame = number("hasStarted") == 0;
    wait(4);  // through the loading scene
    lastLevel_ = static_cast<int>(number("level"));
    // A new game's first daily reward may already be paid by now.
    lastDailyReward_ = newGame ? -1 : static_cast<int>(number("lastDailyReward"));
    lastScene_ = send("scene");
    sample(true);
    const int sessions = std::max(1, profile_.sessionsPerDay);
    // Four sessions of ten minutes give a length of 600 and a gap of (57600 - 2400) / 3 = 18400
    // seconds. Sessions longer than the waking hours make the gap 0 rather than negative.
    const double length = std::max(1.0, profile_.sessionMinutes * 60);
    // Sessions spread over sixteen waking hours; the rest of the day passes away from the game.
    const double gap = std::max(0.0, (16 * 3600 - sessions * length) / std::max(1, sessions - 1));
    for (int day = 0; day < profile_.days; ++day) {
        double dayUsed = 0;
        for (int s = 0; s < sessions; ++s) {
            const double before = play_;
            session(length);
            dayUsed += play_ - before;  // a launch may run a little past the session's end
            // After the last session the remainder of the day passes. In the example above 57600
            // seconds are used by then, which leaves 28800.
            const double away = std::max(0.0, (s + 1 < sessions) ? gap : kDay - dayUsed);
            dayUsed += away;
            // The clock moves while the game is out of focus, so that the game meets the jump as
            // time away when focus returns. The clock takes whole seconds, and real_ grows by the
            // same cut-off number to stay in step with it.
            send("focus off");
            send("clock +" + std::to_string(static_cast<long long>(away)));
            real_ += static_cast<double>(static_cast<long long>(away));
            send("focus on");
            wait(2.0 / 30);
        }
        if (progress) progress(day + 1);
    }
    sample(true);
}

void SimulationBot::session(double seconds) {
    sessionEnd_ = play_ + seconds;
    launchesThisSession_ = 0;
    fuelWait_ = false;  // the time away may have filled it, and screens may be waiting
    timeTravelTried_ = specialFuelTried_ = boostsTried_ = tripTried_ = false;
    while (play_ < sessionEnd_) {
        step();
        noteChanges();
        sample();
    }
}

void SimulationBot::step() {
    // Waiting for the tank to fill: a glance at the fuel gauge until it is full.
    if (fuelWait_) {
        if (number("currentFuel") + 1e-6 < number("maxFuel")) {
            waitingForFuel_ += 5;
            wait(std::min(5.0, std::max(kStep, sessionEnd_ - play_)));
            return;
        }
        fuelWait_ = false;
    }
    const std::string scene = send("scene");
    const auto shown = buttons();
    if (scene != scene_) battleWatched_ = false;
    scene_ = scene;

    // A tutorial panel asks for one thing (its own button, or a free action): do it, as a new player does.
    for (const auto& b : shown) {
        if (startsWith(b, "sf_") || startsWith(b, "tutorial")) {
            send("click " + b);
            if (startsWith(b, "sf_")) events_.push_back({play_, real_, "tutorial", b});
            wait(kStep);
            return;
        }
    }

    if (scene != "Earth") {
        colony(shown);
        return;
    }
    // Outcome screens first: they hold the launch's cash.
    if (has(shown, "restartStageOnClick") || has(shown, "gotoDestinationOnClick") || has(shown, "backToLaunchButton")) {
        finishOutcome(shown);
        return;
    }
    // The upgrade screen left open (the tutorial shows it): back to the pad, where the bot shops its own way.
    if (has(shown, "backToLaunchOnClick")) {
        send("click backToLaunchOnClick");
        wait(kStep);
        return;
    }
    for (const char* name : kDismiss)
        if (has(shown, name)) {
            send(std::string("click ") + name);
            wait(kStep);
            return;
        }
    // Money waiting to be collected (time away, daily rewards): a video doubles it sometimes.
    for (const auto& b : shown) {
        const std::string l = lower(b);
        if (l.find("offline") != std::string::npos && l.find("ad") != std::string::npos && uniform() < profile_.videoProbability) {
            offerVideo(b, "offline");
            return;
        }
    }
    for (const auto& b : shown) {
        const std::string l = lower(b);
        if (l.find("collect") != std::string::npos || l.find("claim") != std::string::npos) {
            send("click " + b);
            wait(kStep);
            return;
        }
    }
    if (has(shown, "launchButton")) {
        // Once a session, maybe: time travel's videos, and a video to fill the special fuel.
        if (!timeTravelTried_ && has(shown, "timeTravelButton")) {
            timeTravelTried_ = true;
            if (uniform() < profile_.videoProbability) {
                timeTravel();
                return;
            }
        }
        if (!specialFuelTried_ && has(shown, "specialFuelButton") && number("specialFuelReserve") <= 0) {
            specialFuelTried_ = true;
            if (uniform() < profile_.videoProbability) {
                specialFuel();
                return;
            }
        }
        const bool idle = profile_.strategy == BotProfile::Strategy::Idle;
        if (!boostsTried_) {
            boostsTried_ = true;
            treatBoosts();
        }
        if (profile_.strategy != BotProfile::Strategy::Idle || launchesThisSession_ == 0) shop();
        // Colonies reached are built on between launches: idle every session first, the others
        // when the upgrades are bought and their cash would go further there.
        if (!tripTried_ && (idle || launchesThisSession_ > 0)) {
            tripTried_ = true;
            const std::string before = scene_;
            colonyTrip(shown);
            if (send("scene") != before) return;
        }
        if (idle && launchesThisSession_ >= 1) {
            wait(std::min(30.0, std::max(kStep, sessionEnd_ - play_)));
            return;
        }
        launch();
        return;
    }
    // A screen that only goes on ("next", "continue", "close"): go on.
    if (!has(shown, "upgradeButton")) {
        for (const auto& b : shown) {
            const std::string l = lower(b);
            if (l.find("next") != std::string::npos || l.find("continue") != std::string::npos ||
                l.find("close") != std::string::npos || l == "ok") {
                send("click " + b);
                wait(kStep);
                return;
            }
        }
    }
    if (has(shown, "notEnoughFuelButton") || !has(shown, "upgradeButton")) {
        // Waiting for the silo to fill the tank: once a wait, maybe a video fills it; spend meanwhile.
        if (has(shown, "notEnoughFuelButton") && !fuelVideoDecided_) {
            fuelVideoDecided_ = true;
            if (uniform() < profile_.videoProbability && !startsWith(send("click notEnoughFuelButton"), "error")) {
                wait(kStep);
                const auto refill = buttons();
                if (has(refill, "noFuelWatchAdOnClick")) offerVideo("noFuelWatchAdOnClick", "refuel");
                if (has(buttons(), "closeRefillUI")) send("click closeRefillUI");
                return;
            }
        }
        if (has(shown, "upgradeButton")) shop();
        fuelWait_ = has(shown, "notEnoughFuelButton");
        waitingForFuel_ += 5;
        wait(std::min(5.0, std::max(kStep, sessionEnd_ - play_)));
        return;
    }
    wait(kStep);
}

void SimulationBot::launch() {
    send("gauge " + std::to_string(gauge()));
    if (startsWith(send("click launchButton"), "error")) {
        wait(kStep);
        return;
    }
    ++launches_;
    ++launchesThisSession_;
    fuelVideoDecided_ = false;
    // With special fuel in reserve, a double tap early in the flight boosts it.
    if (number("specialFuelReserve") > 0) {
        wait(0.5);
        send("tap");
        wait(2.0 / 30);
        if (!startsWith(send("tap"), "error")) events_.push_back({play_, real_, "boost", "special fuel"});
    }
    // Fly until a screen ends the launch (a failed launch tips over and comes back), looking
    // once a second, as a player glances at the flight.
    for (int i = 0; i < 20; ++i) {
        wait(1);
        flying_ += 1;
        const auto shown = buttons();
        if (has(shown, "restartStageOnClick") || has(shown, "gotoDestinationOnClick") ||
            has(shown, "backToLaunchButton") || has(shown, "launchButton"))
            break;
    }
}

// Clicks the button and gives the video up to three seconds to appear. It is counted and recorded
// just when it really shows; otherwise the offer passes with one step of waiting.
void SimulationBot::offerVideo(const std::string& button, const std::string& where) {
    if (startsWith(send("click " + button), "error")) return;
    for (int i = 0; i < 6 && send("ads showing") != "true"; ++i) wait(0.5);
    // Asked again because the loop can also end by running out of tries.
    if (send("ads showing") == "true") {
        send("ads watch");
        ++videos_;
        events_.push_back({play_, real_, "video", where});
    }
    wait(kStep);
}

void SimulationBot::timeTravel() {
    if (startsWith(send("click timeTravelButton"), "error")) return;
    wait(kStep);
    for (const char* slot : {"RV_x5_FREE", "RV_x5", "RV_x10", "RV_x40", "RV_x40"}) {
        // Read afresh for each slot, as a video changes what the panel offers. Once the collect
        // button appears the remaining slots are skipped.
        const auto shown = buttons();
        if (has(shown, "collectionOnClick")) break;
        if (!has(shown, slot)) continue;
        if (std::string_view(slot) == "RV_x5_FREE") {
            send("click RV_x5_FREE");
            wait(kStep);
        } else {
            offerVideo(slot, std::string("time travel ") + slot);
        }
    }
    if (has(buttons(), "collectionOnClick")) {
        // The reward is judged by the cash itself: an event is written only if there is more of it
        // after the icons have flown.
        const double before = number("cash");
        send("click collectionOnClick");
        wait(2);  // the icons fly
        if (number("cash") > before) events_.push_back({play_, real_, "reward", "time travel"});
    }
    if (has(buttons(), "closeTimeTravelUI")) send("click closeTimeTravelUI");
    wait(kStep);
}

void SimulationBot::specialFuel() {
    if (startsWith(send("click specialFuelButton"), "error")) return;
    wait(kStep);
    const auto shown = buttons();
    // A free filling goes first, and a video is taken only when none is offered.
    if (has(shown, "freeFillOnClick")) {
        send("click freeFillOnClick");
        wait(kStep);
    } else if (has(shown, "specialFuelRVWatch")) {
        offerVideo("specialFuelRVWatch", "special fuel");
    }
    if (has(buttons(), "closeSpecialFuelUI")) send("click closeSpecialFuelUI");
    wait(kStep);
}

void SimulationBot::finishOutcome(const std::vector<std::string>& shown) {
    if (has(shown, "watchAdOnClick") && uniform() < profile_.videoProbability) {
        offerVideo("watchAdOnClick", "launch");
        return;  // the next look collects
    }
    // A destination is worth a visit the first time, and now and then to build there.
    const bool visit = has(shown, "gotoDestinationOnClick") && (visits_ == 0 || uniform() < 0.25);
    // The first visit uses no draw; later ones happen about one time in four.
    if (visit) {
        ++visits_;
        send("click gotoDestinationOnClick");
    } else if (has(shown, "gotoDestinationOnClick") && !has(shown, "restartStageOnClick") && !has(shown, "backToLaunchButton")) {
        // The destination is the one way off this screen, so it is taken even though the draw was
        // against it, and it counts as a visit.
        ++visits_;
        send("click gotoDestinationOnClick");
    } else if (has(shown, "restartStageOnClick")) send("click restartStageOnClick");
    else if (has(shown, "restartStageOnClick")) send("click restartStageOnClick");
    else send("click backToLaunchButton");
    wait(kStep);
}

bool SimulationBot::buy(const std::string& button, const std::string& what) {
    const double before = number("cash");
    if (startsWith(send("click " + button), "error")) return false;
    if (number("cash") < before) {
        ++purchases_;
        events_.push_back({play_, real_, "purchase", what});
        return true;
    }
    return false;
}

void SimulationBot::shop() {
    // The upgrade screen is worth opening again once the cash covers the cheapest price it
    // showed last time, the level changed (a new base may be needed), or the cash grew by half.
    const double cashNow = number("cash");
    const int levelNow = static_cast<int>(number("level"));
    if (levelNow == shopLevel_ && cashNow < shopCheapest_ && cashNow < 1.5 * shopCash_) return;
    shopLevel_ = levelNow;
    shopCash_ = cashNow;
    shopCheapest_ = std::numeric_limits<double>::infinity();
    if (startsWith(send("click upgradeButton"), "error")) return;
    wait(1.0 / 30);
    for (int bought = 0; bought < 50; ++bought) {
        const double cash = number("cash");
        shopCash_ = cash;
        const auto shown = buttons();
        struct Offer {
            const Upgrade* u;
            double price;
        };
        std::vector<Offer> offers;
        for (const Upgrade& u : kUpgrades) {
            if (!has(shown, u.button)) continue;
            const double price = parseShownAmount(send(std::string("label ") + u.priceLabel));
            if (std::isfinite(price) && price <= cash) offers.push_back({&u, price});
            if (std::isfinite(price)) shopCheapest_ = std::min(shopCheapest_, price);
        }
        // The bigger base unlocks further levels: buy it as soon as it can be had.
        const int level = static_cast<int>(number("level"));
        const int base = static_cast<int>(number("baseID"));
        if (has(shown, "baseUpgradeButton") && ((level >= 15 && base == 1) || (level >= 29 && base == 2)))
            if (buy("baseUpgradeButton", "base")) continue;
        if (offers.empty()) {
            // At a tier's end an upgrade is offered for a video only.
            for (const char* ad : {"siloAdOnClick", "speedAdOnClick", "offlineEarnAdOnClick"})
                if (has(shown, ad) && uniform() < profile_.videoProbability) {
                    offerVideo(ad, std::string("upgrade ") + ad);
                    break;
                }
            break;
        }
        const Offer* pick = nullptr;
        switch (profile_.strategy) {
            case BotProfile::Strategy::Greedy:
                pick = &*std::min_element(offers.begin(), offers.end(),
                                          [](const Offer& a, const Offer& b) { return a.price < b.price; });
                break;
            case BotProfile::Strategy::Roi: {
                // What shortens the road to the next level most per cash: speed makes
                // every flight longer; the silo shortens the waits for fuel, worth as
                // much as the share of play spent waiting; offline pay helps the time away.
                const double total = std::max(1.0, waitingForFuel_ + flying_);
                double best = -1;
                for (const Offer& o : offers) {
                    double weight = 0.05;
                    if (std::string_view(o.u->name) == "speed") weight = 1.0;
                    if (std::string_view(o.u->name) == "silo") weight = 0.2 + waitingForFuel_ / total;
                    const double score = weight / std::max(1.0, o.price);
                    if (score > best) {
                        best = score;
                        pick = &o;
                    }
                }
                break;
            }
            case BotProfile::Strategy::Idle:
                for (const Offer& o : offers)
                    if (std::string_view(o.u->name) == "offline") pick = &o;
                if (!pick)
                    pick = &*std::min_element(offers.begin(), offers.end(),
                                              [](const Offer& a, const Offer& b) { return a.price < b.price; });
                break;
        }
        if (!buy(pick->u->button, pick->u->name)) break;
    }
    send("click backToLaunchOnClick");
    wait(1.0 / 30);
}

void SimulationBot::pickUps() {
    // Cash lying about and the saucer are picked up by touching them.
    for (int i = 0; i < 32; ++i) {
        const std::string answer = send("touch CashItem" + std::to_string(i));
        if (answer.find("no object named") != std::string::npos) break;
        if (answer == "ok") events_.push_back({play_, real_, "pickup", "cash"});
    }
    if (send("touch UFO") == "ok") {
        events_.push_back({play_, real_, "pickup", "saucer"});
        wait(kStep);
        if (send("ads showing") == "true") {
            if (uniform() < profile_.videoProbability) {
                send("ads watch");
                ++videos_;
                events_.push_back({play_, real_, "video", "saucer"});
            } else {
                send("ads close");
            }
        }
    }
}

double SimulationBot::shownPrice(const std::string& label) { return parseShownAmount(send("label " + label)); }

void SimulationBot::colony(const std::vector<std::string>& shown) {
    const int here = colonyOf(scene_);
    if (here < 0) {
        // A landing scene (or the flight into space): its own button goes on once it shows.
        for (const char* b : {"continueButtonOnClick", "backToLaunchOnClick"})
            if (has(shown, b)) {
                send(std::string("click ") + b);
                stuck_ = 0;
                wait(kStep);
                return;
            }
        stuck_ += kStep;
        // Nothing to press for two minutes: Escape, as a player would try.
        if (stuck_ > 120) {
            send("key Escape");
            stuck_ = 0;
        }
        wait(kStep);
        return;
    }
    stuck_ = 0;
    pickUps();
    for (const auto& b : shown) {
        const std::string l = lower(b);
        if (l.find("collect") != std::string::npos || l.find("close") != std::string::npos ||
            l.find("continue") != std::string::npos) {
            send("click " + b);
            wait(kStep);
            return;
        }
    }
    toured_.insert(here);
    const Colony& c = colonies()[here];
    // The inside view: the colony's system.
    if (has(shown, "upgradeSSCoreOnClick")) {
        for (int bought = 0; bought < 40; ++bought) {
            const double price = shownPrice("upgradeCoreCost");
            systemPrice_[here] = price;
            if (!std::isfinite(price) || price > number("cash")) break;
            if (profile_.strategy == BotProfile::Strategy::Roi && bought > 0 && worthBuildingFirst(here)) break;
            const double before = number(c.systemKey);
            if (!buy("upgradeSSCoreOnClick", std::string("system ") + c.scene)) break;
            events_.push_back({play_, real_, "system_upgrade",
                               std::string(c.scene) + " " + std::to_string(static_cast<int>(before) + 1)});
        }
        insideLooked_.insert(here);
        send("click moveOutsideSpaceStation");
        wait(kStep);
        return;
    }
    // Outside: build while the cash lasts; go inside when the system is the better buy.
    if (has(shown, "buildModuleOnClick")) {
        for (int bought = 0; bought < 40; ++bought) {
            const double price = shownPrice("buildNewModuleCost");
            modulePrice_[here] = price;
            // The way inside opens with the first module.
            const bool inside = bought > 0 || has(shown, "moveInsideSpaceStation");
            if (inside && !insideLooked_.count(here) && preferSystem(here)) {
                send("click moveInsideSpaceStation");
                wait(kStep);
                return;
            }
            if (!std::isfinite(price) || price > number("cash")) break;
            const double income = number(c.incomeKey);
            if (!buy("buildModuleOnClick", std::string("module ") + c.scene)) break;
            moduleGain_[here] = std::max(0.0, number(c.incomeKey) - income);
        }
        // Once a visit a look inside, where the system may be cheaper still.
        if (has(buttons(), "moveInsideSpaceStation") && !insideLooked_.count(here)) {
            send("click moveInsideSpaceStation");
            wait(kStep);
            return;
        }
    }
    // Pluto's defence and Alpha's battle pay while they are watched: stay a while first.
    if (ColonyTable::ofScene(scene_) && ColonyTable::ofScene(scene_)->battle && !battleWatched_) {
        watchBattle();
        return;
    }
    // On to an older colony that is worth building in, by the picker; else home.
    const int next = colonyToVisit();
    if (next >= 0 && has(shown, "gotoDestinationOnClick")) {
        for (int tries = 0; tries < 2 * kColonyCount; ++tries) {
            const std::string name = lower(send("label destinationNameLabel"));
            if (name.find(colonies()[next].pickerWord) != std::string::npos) {
                send("click gotoDestinationOnClick");
                events_.push_back({play_, real_, "revisit", std::string(colonies()[next].scene) + " by the picker"});
                toured_.insert(next);
                wait(kStep);
                return;
            }
            if (startsWith(send("click previousOnClick"), "error") && startsWith(send("click nextOnClick"), "error"))
                break;
            wait(1.0 / 30);
        }
        toured_.insert(next);  // the picker does not offer it: not this trip
    }
    if (has(shown, "backToEarnButtonOnClick")) {
        send("click backToEarnButtonOnClick");
        wait(kStep);
        return;
    }
    wait(kStep);
}

bool SimulationBot::preferSystem(int colony) {
    const double system = systemPrice_[colony], module = modulePrice_[colony];
    if (!std::isfinite(system)) return true;  // not seen yet: have a look
    if (system > number("cash")) return false;
    if (profile_.strategy == BotProfile::Strategy::Roi) return !worthBuildingFirst(colony);
    return system < module;  // greedy and idle: the cheaper first
}

bool SimulationBot::worthBuildingFirst(int colony) {
    // Income per cash: a module brings what the last one brought, a system level 1 % of the colony's income.
    const double module = modulePrice_[colony], system = systemPrice_[colony];
    if (!std::isfinite(module) || !std::isfinite(system)) return false;
    const double income = number(colonies()[colony].incomeKey);
    const double moduleValue = moduleGain_[colony] / std::max(1.0, module);
    const double systemValue = 0.01 * income / std::max(1.0, system);
    return moduleValue > systemValue;
}

int SimulationBot::colonyToVisit() {
    // The reached colony with the fewest modules that this trip has not seen and whose
    // cheapest buy (as last seen) the cash covers; one never seen is worth a look.
    const double cash = number("cash");
    int best = -1, bestLevel = 0;
    for (int i = 0; i < kColonyCount; ++i) {
        if (toured_.count(i) || number(colonies()[i].reachedKey) == 0) continue;
        const double cheapest = std::min(std::isfinite(modulePrice_[i]) ? modulePrice_[i] : 0.0,
                                         std::isfinite(systemPrice_[i]) ? systemPrice_[i] : 0.0);
        if (cheapest > cash) continue;
        const int level = static_cast<int>(number(colonies()[i].levelKey));
        if (best < 0 || level < bestLevel) best = i, bestLevel = level;
    }
    return best;
}

void SimulationBot::colonyTrip(const std::vector<std::string>& shown) {
    // From the pad: to a colony worth building in, by its direct button, or to the farthest
    // one that has a button (the picker goes on from there).
    toured_.clear();
    insideLooked_.clear();
    const int next = colonyToVisit();
    if (next < 0) return;
    std::string button;
    for (int i = next; i >= 0 && button.empty(); --i)
        if (!colonies()[i].directButton.empty() && has(shown, colonies()[i].directButton))
            button = colonies()[i].directButton;
    if (button.empty()) return;
    if (startsWith(send("click " + button), "error")) return;
    ++trips_;
    events_.push_back({play_, real_, "revisit", std::string(colonies()[next].scene) + " by " + button});
    wait(kStep);
}

void SimulationBot::treatBoosts() {
    // What each strategy buys with its treats, in the order it tries them.
    std::vector<const char*> wanted;
    const bool incomeRunning = real_ < incomeBoostEnds_, tankRunning = real_ < tankBoostEnds_;
    switch (profile_.strategy) {
        case BotProfile::Strategy::Greedy:  // whatever it can have, at once
            wanted = {kIncomeBoosts[0], kTankBoosts[0]};
            break;
        case BotProfile::Strategy::Roi: {  // income x2 while it plays; the tank when it waits for fuel
            if (!incomeRunning) wanted = {kIncomeBoosts[2], kIncomeBoosts[1], kIncomeBoosts[0]};
            const double total = std::max(1.0, waitingForFuel_ + flying_);
            if (!tankRunning && waitingForFuel_ / total > 0.25) wanted.push_back(kTankBoosts[0]);
            break;
        }
        case BotProfile::Strategy::Idle:  // saves for the longest income boost
            if (!incomeRunning) wanted = {kIncomeBoosts[2]};
            break;
    }
    double treats = number("hardCurrency");
    bool open = false;
    for (const char* b : wanted) {
        // A price learned from an earlier purchase, or a purchase that did not go through at this many treats.
        if (auto p = boostPrice_.find(b); p != boostPrice_.end() && p->second > treats) continue;
        if (auto f = boostRefusedAt_.find(b); f != boostRefusedAt_.end() && f->second >= treats) continue;
        if (!open) {
            if (startsWith(send("click openUI"), "error")) return;
            wait(1.0 / 30);
            open = true;
        }
        if (startsWith(send(std::string("click ") + b), "error")) continue;
        wait(1.0 / 30);
        const double after = number("hardCurrency");
        if (after < treats) {
            boostPrice_[b] = treats - after;
            std::size_t k = 0;
            for (; k < 3; ++k)
                if (std::string_view(b) == kIncomeBoosts[k] || std::string_view(b) == kTankBoosts[k]) break;
            double& ends = std::string_view(b).rfind("income", 0) == 0 ? incomeBoostEnds_ : tankBoostEnds_;
            ends = std::max(ends, real_) + kBoostHours[std::min<std::size_t>(k, 2)] * 3600;
            std::ostringstream d;
            d << b << " " << treats - after;
            events_.push_back({play_, real_, "treat_boost", d.str()});
            treats = after;
            ++boosts_;
            if (profile_.strategy != BotProfile::Strategy::Greedy) break;
        } else {
            boostRefusedAt_[b] = treats;
        }
    }
    if (open && has(buttons(), "closeUI")) send("click closeUI");
    if (open) wait(1.0 / 30);
}

void SimulationBot::watchBattle() {
    battleWatched_ = true;
    const double seconds = std::min(profile_.battleWatchSeconds, std::max(0.0, sessionEnd_ - play_));
    if (seconds <= 0) return;
    const double before = number("cash");
    wait(seconds);
    const double earned = number("cash") - before;
    // The amount as a number of any size: a late battle pays more than a 64-bit integer holds.
    std::ostringstream detail;
    detail.precision(6);
    detail << scene_ << " " << static_cast<long long>(seconds) << "s +" << std::max(0.0, std::round(earned));
    events_.push_back({play_, real_, "battle", detail.str()});
}

void SimulationBot::noteChanges() {
    const int level = static_cast<int>(number("level"));
    if (level != lastLevel_) {
        if (level > lastLevel_) events_.push_back({play_, real_, "level_up", std::to_string(level)});
        lastLevel_ = level;
    }
    const std::string scene = send("scene");
    if (scene != lastScene_) {
        if (colonyOf(scene) >= 0) events_.push_back({play_, real_, "visit", scene});
        lastScene_ = scene;
    }
    // A daily reward is paid as its list opens; the bot only closes the list.
    const int daily = static_cast<int>(number("lastDailyReward"));
    if (daily > lastDailyReward_) events_.push_back({play_, real_, "daily_reward", "day " + std::to_string(daily)});
    lastDailyReward_ = daily;
    int reached = 0;
    for (const Colony& c : colonies()) reached += number(c.reachedKey) != 0 ? 1 : 0;
    while (destinations_ < reached) {
        ++destinations_;
        events_.push_back({play_, real_, "arrival", colonies()[destinations_ - 1].reachedKey});
    }
}

void SimulationBot::sample(bool force) {
    if (!force && play_ - lastSample_ < profile_.sampleSeconds) return;
    lastSample_ = play_;
    ProgressRow r;
    r.playSeconds = play_;
    r.realSeconds = real_;
    r.level = static_cast<int>(number("level"));
    r.cash = number("cash");
    double perSecond = 0;
    for (const Colony& c : colonies()) perSecond += number(c.incomeKey);
    r.incomePerDay = perSecond * kDay;
    r.treats = static_cast<int>(number("hardCurrency"));
    r.destinations = destinations_;
    for (int i = 0; i < kColonyCount; ++i) r.colonyLevels[i] = static_cast<int>(number(colonies()[i].levelKey));
    r.videos = videos_;
    r.launches = launches_;
    r.purchases = purchases_;
    rows_.push_back(r);
}

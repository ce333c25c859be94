#pragma once

#include "state/ColonyTable.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class HeadlessDriver;

// How a simulated player plays. Times are in seconds of game time.
struct BotProfile {
    enum class Strategy { Greedy, Roi, Idle };
    Strategy strategy = Strategy::Greedy;
    int days = 7;
    int sessionsPerDay = 3;
    double sessionMinutes = 10;
    double gaugeMean = 0.85;     // where the player stops the gauge, on average
    double gaugeSpread = 0.08;   // standard deviation of that, clamped to 0..1
    double videoProbability = 0.3;  // chance to watch an offered video
    double battleWatchSeconds = 60;  // on Pluto and Alpha, watched once a visit after building
    double sampleSeconds = 60;   // a progress row every this much play
    uint64_t seed = 1;

    static const char* strategyName(Strategy s);
    static bool parseStrategy(std::string_view text, Strategy& out);
};

// One row of the progression, as the CSV holds it.
struct ProgressRow {
    double playSeconds = 0, realSeconds = 0;
    int level = 0;
    double cash = 0, incomePerDay = 0;
    int treats = 0, destinations = 0;
    std::vector<int> colonyLevels = std::vector<int>(ColonyTable::all().size(), 0);  // in the table's order
    int videos = 0, launches = 0, purchases = 0;
};

struct BotEvent {
    double playSeconds = 0, realSeconds = 0;
    std::string kind;    // level_up, arrival, purchase, video
    std::string detail;  // the new level, the scene, what was bought, where
};

// Plays the real game through the headless driver's commands only: it reads
// what a player sees (buttons, labels, saved values) and presses buttons, so
// everything it does a player could do.
class SimulationBot {
public:
    SimulationBot(HeadlessDriver& driver, BotProfile profile);

    // Plays every session of every day; `progress` is told each finished day.
    void play(const std::function<void(int day)>& progress = {});

    const std::vector<ProgressRow>& rows() const { return rows_; }
    const std::vector<BotEvent>& events() const { return events_; }
    double playSeconds() const { return play_; }
    double realSeconds() const { return real_; }
    long long commands() const { return commands_; }

    // "$1,234", "12.5K", "3.2aa" -> a number; NaN when it is not one.
    static double parseShownAmount(std::string_view text);

private:
    std::string send(const std::string& command);
    std::vector<std::string> buttons();
    bool has(const std::vector<std::string>& list, std::string_view name) const;
    void wait(double seconds);
    void session(double seconds);
    void step();            // one decision: look at the screen and act
    void launch();
    void timeTravel();
    void specialFuel();
    void finishOutcome(const std::vector<std::string>& shown);
    void shop();
    bool buy(const std::string& button, const std::string& what);
    void offerVideo(const std::string& button, const std::string& where);
    void colony(const std::vector<std::string>& shown);
    void pickUps();
    double shownPrice(const std::string& label);
    bool preferSystem(int colony);
    bool worthBuildingFirst(int colony);
    int colonyToVisit();
    void colonyTrip(const std::vector<std::string>& shown);
    void treatBoosts();
    void watchBattle();
    void sample(bool force = false);
    void noteChanges();
    double number(const std::string& key);
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    double gauge();

    HeadlessDriver& driver_;
    BotProfile profile_;
    std::mt19937_64 rng_;
    std::vector<ProgressRow> rows_;
    std::vector<BotEvent> events_;
    double play_ = 0, real_ = 0, lastSample_ = -1e9;
    double sessionEnd_ = 0;
    int lastLevel_ = 0, destinations_ = 0, videos_ = 0, launches_ = 0, purchases_ = 0;
    int launchesThisSession_ = 0;
    double waitingForFuel_ = 0, flying_ = 0;
    std::string lastScene_;
    long long commands_ = 0;
    bool trace_ = false;
    bool fuelVideoDecided_ = false;
    bool fuelWait_ = false;  // the last look found the tank too empty to launch
    int visits_ = 0;
    bool timeTravelTried_ = false, specialFuelTried_ = false;
    std::string scene_;            // the scene of the latest look
    bool battleWatched_ = false;   // this visit's battle has been watched
    int lastDailyReward_ = -1;     // the day of the latest daily reward paid
    // Colonies: the prices last seen there, what the last module brought, this trip's visits.
    std::vector<double> modulePrice_ = std::vector<double>(ColonyTable::all().size(), nan());
    std::vector<double> systemPrice_ = std::vector<double>(ColonyTable::all().size(), nan());
    std::vector<double> moduleGain_ = std::vector<double>(ColonyTable::all().size(), 0.0);
    std::set<int> toured_, insideLooked_;
    double stuck_ = 0;
    int trips_ = 0;
    bool tripTried_ = false;
    // Treat boosts: prices learned by buying, the treats a purchase did not go through at, when they end.
    std::map<std::string, double> boostPrice_, boostRefusedAt_;
    double incomeBoostEnds_ = 0, tankBoostEnds_ = 0;
    int boosts_ = 0;
    // The upgrade screen's last look: the level, the cash left and the cheapest price it showed.
    int shopLevel_ = -1;
    double shopCash_ = 0, shopCheapest_ = 0;
    bool boostsTried_ = false;
    static double nan() { return std::numeric_limits<double>::quiet_NaN(); }
};

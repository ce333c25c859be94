#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/DriverFixture.hpp"

// The real game driven into a colony scene, with the visited flags that scene needs.
class ColonyFixture : public DriverFixture {
protected:
    // Marks the destinations up to `scene` visited, loads it and waits until it runs.
    bool enter(const std::string& scene) {
        run("set reachedSpace true");
        if (scene != "SpaceStation") run("set landedMoon true");
        if (scene == "MarsColony") run("set landedMars true");
        if (scene == "PlutoBase") {
            run("set landedMars true");
            run("set landedPluto true");
        }
        run("load " + scene);
        if (!waitForScene(scene)) return false;
        run("frames 2");  // the screen's first frame and a label refresh
        return true;
    }

    // A rocket set up to fly far enough for a destination.
    struct Rocket {
        int level = 1;  // how far the rocket flies
        int maxSpeed = 10;
        int fuel = 100;   // the tank's size, filled
        int baseID = -1;  // the launch base; -1 keeps the one the game has
    };

    // On the launch pad with `rocket` and the destinations before `colony`
    // visited, launches at a full gauge and waits out the flight: the outcome
    // screen shows.
    ::testing::AssertionResult launchTowards(const std::string& colony, const Rocket& rocket) {
        const Arrival* arrival = arrivalAt(colony);
        if (!arrival) return ::testing::AssertionFailure() << "no flight leads to " << colony;
        for (const char* flag : arrival->before) run(std::string("set ") + flag + " true");
        run("set level " + std::to_string(rocket.level));
        if (rocket.baseID >= 0) run("set baseID " + std::to_string(rocket.baseID));
        run("set maxSpeed " + std::to_string(rocket.maxSpeed));
        run("set maxFuel " + std::to_string(rocket.fuel));
        run("set currentFuel " + std::to_string(rocket.fuel));
        run("load Earth");
        if (!waitForScene("Earth")) return ::testing::AssertionFailure() << "the launch scene did not come back";
        run("frames 60");
        for (const char* command : {"gauge 1.0", "click launchButton"}) {
            const std::string answer = run(command);
            if (answer != "ok") return ::testing::AssertionFailure() << command << ": " << answer;
        }
        run("advance 10");
        return ::testing::AssertionSuccess();
    }

    // From the outcome screen of a flight far enough for `colony`: COLLECT lands
    // at the arrival scene (which marks the destination reached), CONTINUE goes
    // on into the colony, and the offline earnings shown on arrival are taken.
    ::testing::AssertionResult collectAndLand(const std::string& colony) {
        const Arrival* arrival = arrivalAt(colony);
        if (!arrival) return ::testing::AssertionFailure() << "no flight leads to " << colony;
        std::string answer = run("click restartStageOnClick");
        if (answer != "ok") return ::testing::AssertionFailure() << "COLLECT: " << answer;
        if (!waitForScene(arrival->landing))
            return ::testing::AssertionFailure()
                   << "no landing at " << arrival->landing << "; scene is " << run("scene");
        const std::string reached = run(std::string("get ") + arrival->flag);
        if (reached != "True") return ::testing::AssertionFailure() << arrival->flag << " is " << reached;
        run("advance 4");
        answer = run("click continueButtonOnClick");
        if (answer != "ok") return ::testing::AssertionFailure() << "CONTINUE: " << answer;
        if (!waitForScene(colony)) return ::testing::AssertionFailure() << colony << " did not come up";
        run("frames 2");
        if (run("active offlineEarningUI") == "true") run("click collectOnClick");
        return ::testing::AssertionSuccess();
    }

    // The whole flight from the pad into `colony`.
    ::testing::AssertionResult flyTo(const std::string& colony, const Rocket& rocket) {
        auto launched = launchTowards(colony, rocket);
        return launched ? collectAndLand(colony) : launched;
    }

    double number(const std::string& key) { return std::stod(run("get " + key)); }

private:
    // Where a flight to a colony lands, the flag that marks it reached, and the
    // flags of the destinations before it.
    struct Arrival {
        const char* colony;
        const char* landing;
        const char* flag;
        std::vector<const char*> before;
    };
    static const Arrival* arrivalAt(const std::string& colony) {
        static const std::vector<Arrival> arrivals = {
            {"SpaceStation", "IntoSpace", "reachedSpace", {}},
            {"MoonColony", "LandingMoon", "landedMoon", {"reachedSpace"}},
            {"MarsColony", "LandingMars", "landedMars", {"reachedSpace", "landedMoon"}},
            {"PlutoBase", "LandingPluto", "landedPluto", {"reachedSpace", "landedMoon", "landedMars"}},
            {"AlphaPlanet", "LandingAlpha", "landedAlpha", {"reachedSpace", "landedMoon", "landedMars", "landedPluto"}},
        };
        for (const Arrival& a : arrivals) {
            if (colony == a.colony) return &a;
        }
        return nullptr;
    }

protected:
    // The events sent since the last call, by name and sink, in order.
    std::vector<std::string> eventNames() {
        std::vector<std::string> out;
        for (const auto& e : nlohmann::json::parse(run("events"))) {
            out.push_back(e["sink"].get<std::string>() + ":" + e["name"].get<std::string>());
        }
        return out;
    }
};

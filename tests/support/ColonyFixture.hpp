#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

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

    double number(const std::string& key) { return std::stod(run("get " + key)); }

    // The events sent since the last call, by name and sink, in order.
    std::vector<std::string> eventNames() {
        std::vector<std::string> out;
        for (const auto& e : nlohmann::json::parse(run("events"))) {
            out.push_back(e["sink"].get<std::string>() + ":" + e["name"].get<std::string>());
        }
        return out;
    }
};

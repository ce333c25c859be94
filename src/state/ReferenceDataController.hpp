#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.hpp"

class AssetLoader;

// A reference document that does not load: names the document and the row.
class ReferenceDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fixed balance tables: the distance each level requires, the cash modifier
// of each level, and the daily rewards.
class ReferenceDataController : public Component {
public:
    static constexpr const char* tagName = "ReferenceDataController";

    std::map<int32_t, int32_t> levelUpRequirements;
    std::map<int32_t, double> launchEarningModifiers;
    std::map<int32_t, std::string> rewards;

    // The component on the active scene's object tagged "ReferenceDataController"; searched on every call.
    static ReferenceDataController* getInstance();

    // The three documents, in assets/.
    static constexpr const char* levelRequirementsFile = "reference/level_requirements.xml";
    static constexpr const char* launchEarningFile = "reference/launch_earning_modifiers.xml";
    static constexpr const char* dailyRewardsFile = "reference/daily_rewards.xml";

    // Loads the three documents in order, through the run's asset loader; a
    // failure stops there and throws ReferenceDataError naming the file.
    void loadReferenceData();
    void loadReferenceData(AssetLoader& assets);

    void loadLevelXML(const char* documentText);
    void loadLaunchEarningXML(const char* documentText);
    void loadRewardXML(const char* documentText);
};

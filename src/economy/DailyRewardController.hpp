#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/values/DateTime.hpp"

class GameController;
class GameObject;
class ScrollViewController;
class ServerController;

// One reward for each day since the game was started (days of 24 hours from
// the saved newGameStartedAt): when today's is due, the daily reward screen
// opens with the whole list of days and the reward is paid at once. A day that
// passes without play is not paid later; nothing after the last day of the table.
class DailyRewardController : public Component {
public:
    static constexpr const char* tagName = "DailyRewardController";

    float checkDT = 0;
    float checkInterval = 1;
    GameController* gameController = nullptr;
    GameObject* newGameUI = nullptr;         // no reward while it shows
    GameObject* offlineEarningUI = nullptr;  // no reward while it shows
    ScrollViewController* scrollViewController = nullptr;
    bool isPopulated = false;  // this scene has filled the screen and paid
    ServerController* serverController = nullptr;

    // The controller on the active scene's object tagged "DailyRewardController".
    static DailyRewardController* getInstance();

    void start() override;
    void update(float dt) override;

    // The launch screen's button: the list as it stands, to look at (pays nothing).
    void dailyRewardButtonOnClick();
    // The screen's close button: back to the launch screen.
    void closeOnClick();

    // A reward of the table: "type,value,label".
    struct Reward {
        int type = 0;  // 0 cash, 1 speed bonus, 2 tank size, 3 launch base
        std::string value;
        std::string label;
    };
    static constexpr int lastBaseID = 3;
    static std::vector<std::string> splitFields(std::string_view vals);
    // The reward a table text describes; nullopt (and why) when it cannot be paid.
    static std::optional<Reward> parseReward(std::string_view vals, std::string* why = nullptr);
    // Throws AssetError naming `source`, the day and what is wrong when a row cannot be
    // paid or the days do not run 0, 1, 2, ... without a gap.
    static void checkRewardTable(const std::map<int32_t, std::string>& rows, const std::string& source);
    // Whole days (24 hours each) from the start to now; nullopt when the start is empty,
    // unreadable or still ahead (a start in the future counts no days).
    static std::optional<int> dayNumber(std::string_view startedAt, DateTime now);

private:
    bool isConditionMet() const;
    bool isEligibleForDailyReward() const;
    std::optional<int> calculateRewardDayID() const;
    void giveReward(int rewardDayID);
    const std::map<int32_t, std::string>* rewards() const;
    mutable std::string unreadableStart_;  // logged once
};

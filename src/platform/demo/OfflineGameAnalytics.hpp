#pragma once

#include <string>

#include "platform/sdk/GameAnalytics.hpp"

class OfflineAnalytics;

// The desktop's game-analytics service: a progression event goes to the
// offline analytics recorder under the sink name "GameAnalytics", named
// "<status>:<progression>" ("Start:game", "Complete:game"), with the parameter
// "score" when it has one.
class OfflineGameAnalytics : public GameAnalytics {
public:
    explicit OfflineGameAnalytics(OfflineAnalytics& recorder, std::string sinkName = "GameAnalytics");

    void initialize() override { initialized_ = true; }
    bool initialized() const { return initialized_; }
    void newProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void newProgressionEvent(ProgressionStatus status, const std::string& progression, int score) override;

private:
    OfflineAnalytics& recorder_;
    std::string sinkName_;
    bool initialized_ = false;
};

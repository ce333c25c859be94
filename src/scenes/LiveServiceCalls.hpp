#pragma once

#include "services/AdvertCalls.hpp"
#include "services/StoreCalls.hpp"
#include "startup/LoadingCalls.hpp"

// The game's own answers to what services/ and startup/ ask of the folders above them. Each
// call goes to its owner (a class-wide operation, or an Instance at the time of
// the call, doing nothing while there is none).
class LiveStoreCalls : public StoreCalls {
public:
    void giveStarterBundle() override;
    void giveBundle1() override;
    void hideAllUIs() override;
    void showInGameUI() override;
};

class LiveAdvertCalls : public AdvertCalls {
public:
    void toggleSound(bool soundOn) override;
    void saveLatestPlayedTimeStamp() override;
    void showAdFailure(int errorCode, const std::string& message) override;
    void consoleLog(const std::string& line) override;
};

class LiveLoadingCalls : public LoadingCalls {
public:
    void logTutorial(const std::string& ftue_step, const std::string& ftue_step_name, const std::string& ftue_complete,
                     const std::string& ftue_duration) override;
    void logObjectiveReached(const std::string& player_level, const std::string& objective_step,
                             const std::string& objective_name, const std::string& fuel_silo_size) override;
    bool forceConsentFlow() const override;
    bool hasConsentFlow() const override;
    void startConsentFlow() override;
};

class ServiceRegistry;

// All of them, for a set-up to put in at once.
class LiveServiceCalls {
public:
    // Puts each answer the registry does not hold yet: what a set-up brought stays.
    void putInto(ServiceRegistry& services);

private:
    LiveStoreCalls store_;
    LiveAdvertCalls adverts_;
    LiveLoadingCalls loading_;
};

#pragma once

#include "services/AdvertCalls.hpp"
#include "services/StoreCalls.hpp"

// The game's own answers to what services/ asks of the folders above it. Each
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

class ServiceRegistry;

// All of them, for a set-up to put in at once.
class LiveServiceCalls {
public:
    // Puts each answer the registry does not hold yet: what a set-up brought stays.
    void putInto(ServiceRegistry& services);

private:
    LiveStoreCalls store_;
    LiveAdvertCalls adverts_;
};

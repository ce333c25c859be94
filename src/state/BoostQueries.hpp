#pragma once

// Whether the timed boosts run now, for the saved game's own sums: cash earned
// counts twice during the income boost (DataController::addCash) and the silo
// holds twice as much during the fuel-tank boost (getMaxSiloSize). The saved
// game keeps only each boost's end time; whether that lies ahead is the game
// clock's answer, which the treats' controller (HardCurrencyController) gives.
// The session puts that answer in the engine's services; a run without it (a
// test of the sums alone) runs no boost, like a run without the game's clock.
class BoostQueries {
public:
    virtual ~BoostQueries() = default;

    virtual bool isIncomeBoostActive() const = 0;
    virtual bool isFuelTankBoostActive() const = 0;

    // The one in the running engine's services; nullptr without an engine or an answer.
    static const BoostQueries* current();
};

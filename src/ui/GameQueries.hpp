#pragma once

// What the small UI behaviours ask of the rest of the game, in one place, so
// that they need not know the tutorial, the ad controller, the rocket or the
// colonies. The session puts the game's own answers (LiveGameQueries, which
// asks each owner's Instance) in the run's services; a test puts its own.
class GameQueries {
public:
    virtual ~GameQueries() = default;

    virtual bool isTutorialScreenOn() const = 0;  // a tutorial panel shows
    virtual bool shouldHideUpgrade() const = 0;   // the tutorial wants the upgrades hidden
    virtual bool isRewardAdReady() const = 0;     // a rewarded video has loaded
    virtual bool rocketHasLaunched() const = 0;   // the rocket of this launch scene has launched
    virtual int colonySystemLevel() const = 0;    // the system level of the current colony

    // The one in the running engine's services; throws MissingService when none was put in.
    static GameQueries& current();
};

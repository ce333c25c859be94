/*
 * Plays the battle on AlphaPlanet without a display and checks its spawning, shooting, payments,
 * life bars, progress display and the finish of the game. Tests steer the game through driver text
 * commands and also reach into live scene objects to set health, timers and intervals. Game state
 * such as troop level and income is set before the scene is entered, and the game must then run
 * frames or seconds before results are read. Units, posts and spawners are followed through their
 * links, while cash and the "$100" texts serve as two independent counts of kills.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "launch/FloatingTextManager.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Sprite.hpp"
#include "space/AlphaAlien.hpp"
#include "space/AlphaAlienTroopController.hpp"
#include "space/AlphaPlayerTroop.hpp"
#include "space/AlphaPlayerTroopController.hpp"
#include "space/OverheadLifeBar.hpp"
#include "space/Projectile.hpp"
#include "space/SpaceUIController.hpp"
#include "space/UIController_Alpha.hpp"
#include "space/UnitWayPoint.hpp"
#include "state/DataController.hpp"
#include "support/CaseName.hpp"
#include "support/ColonyFixture.hpp"

namespace {

// Alpha's income giving exactly 1,000 a day, as the driver sets it.
std::string thousandADay() {
    // Seventeen significant digits carry a double through text without loss. The value is 1000 /
    // 86400, about 0.011574 a second, so a tenth of a day comes to 100, the sum the kill tests
    // look for.
    char text[64];
    std::snprintf(text, sizeof text, "set alphaIncome %.17g", 1000.0 / 86400.0);
    return text;
}

class AlphaBattle : public ColonyFixture {
protected:
    // Every destination visited, into the battle.
    bool enterAlpha() {
        // The flags go in before the load, so the scene starts from a game that has already
        // reached Alpha.
        for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
            run(std::string("set ") + flag + " true");
        }
        run("load AlphaPlanet");
        if (!waitForScene("AlphaPlanet")) return false;
        run("frames 2");
        return true;
    }
    Scene& scene() { return driver->session().engine().scenes().activeScene(); }
    int tagged(const std::string& tag) { return std::stoi(run("tagged " + tag)); }

    template <class T>
    std::vector<T*> living() {
        // Fallen units stay in the scene until their death duration has passed, so a plain
        // component search would still return them. The pointers belong to the scene and should
        // not be kept across frames in which a unit may be removed.
        std::vector<T*> out;
        for (T* u : scene().findComponents<T>()) {
            if (u->HP > 0) out.push_back(u);
        }
        return out;
    }
    // Plays until a living unit of the kind stands at its post (at most a minute).
    template <class T>
    T* aUnitAtItsPost() {
        // The 1,800 rounds make a minute at 30 frames a second. Units are examined before a frame
        // is run, so one already at its post is returned without time moving on. A unit counts
        // only once it has been given a destination, and callers must check for null.
        for (int i = 0; i < 60 * 30; ++i) {
            for (T* u : living<T>()) {
                if (u->destinationSet && u->isWithinStoppingDistance()) return u;
            }
            run("frames 1");
        }
        return nullptr;
    }
    // Counts exact matches in the text manager's list. The ten-minute battle takes this as its
    // number of kills, so it depends on the list still holding texts from the start of that run.
    int shownTexts(const std::string& text) {
        const auto& shown = SpaceUIController::Instance->textManager->shown();
        return static_cast<int>(std::count_if(shown.begin(), shown.end(), [&](const auto& s) { return s.text == text; }));
    }
};

TEST_F(AlphaBattle, BothSidesFillTheirPostsAndWalkToThemOverTheGround) {
    ASSERT_TRUE(enterAlpha());
    int playerPosts = 0, alienPosts = 0;
    // The conditional yields one of the two counters itself, not a copy, and the increment outside
    // the parentheses then applies to that counter.
    for (UnitWayPoint* post : scene().findComponents<UnitWayPoint>()) (post->isPlayerWayPoint ? playerPosts : alienPosts)++;
    ASSERT_GT(playerPosts, 0);
    ASSERT_GT(alienPosts, 0);
    EXPECT_EQ(tagged("PlayerTroop"), 0);
    run("advance 4");  // the spawners' first interval
    EXPECT_EQ(tagged("PlayerTroop"), playerPosts);
    EXPECT_EQ(tagged("Enemy"), alienPosts);
    // Checks the link from both ends: the post points at its unit, and the unit points back at the
    // same post and belongs to the same side.
    for (UnitWayPoint* post : scene().findComponents<UnitWayPoint>()) {
        ASSERT_TRUE(post->isOccupied());
        const auto* unit = post->linkedUnit->getComponent<AlphaPlanetUnit>();
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->isPlayerUnit, post->isPlayerWayPoint);
        EXPECT_EQ(unit->linkedWayPoint, post);
        EXPECT_EQ(unit->currentStatus, UnitStatus::goingToWayPoint);
    }
    EXPECT_NE(aUnitAtItsPost<AlphaPlayerTroop>(), nullptr) << "no troop reached its post";
    EXPECT_NE(aUnitAtItsPost<AlphaAlien>(), nullptr) << "no alien reached its post";
}

TEST_F(AlphaBattle, AKilledAlienPaysATenthOfADayAndAFallenTroopNothing) {
    run(thousandADay());
    ASSERT_TRUE(enterAlpha());
    AlphaAlien* alien = aUnitAtItsPost<AlphaAlien>();
    ASSERT_NE(alien, nullptr);
    // Hold the battle still: nobody else shoots or dies meanwhile.
    for (auto* u : scene().findComponents<AlphaPlanetUnit>()) u->shootInterval = 1e9f;
    run("frames 2");
    UnitWayPoint* post = alien->linkedWayPoint;
    const double before = DataController::cash;
    // With five points and one lost per hit, the first four hits must leave the alien alive,
    // unpaid for and still holding its post. The fifth takes it to zero and triggers the payment
    // of 1000 * 0.1 = 100.
    alien->maxHP = alien->HP = 5;
    for (int hit = 1; hit <= 4; ++hit) {
        alien->takeDamage(100);  // one point a hit, whatever the shot's damage
        EXPECT_EQ(alien->HP, 5.0f - static_cast<float>(hit));
    }
    EXPECT_EQ(DataController::cash.get(), before);
    EXPECT_TRUE(post->isOccupied());
    alien->takeDamage(1);
    EXPECT_EQ(alien->HP, 0.0f);
    EXPECT_DOUBLE_EQ(DataController::cash.get(), before + 100.0);
    EXPECT_EQ(shownTexts("$100"), 1);
    EXPECT_FALSE(post->isOccupied()) << "the post is freed as the alien falls";
    EXPECT_TRUE(alien->anim->getBool("die"));
    alien->takeDamage(1);  // the dead pay once
    EXPECT_DOUBLE_EQ(DataController::cash.get(), before + 100.0);

    // This search may run many frames, so the cash check after it also shows that passing time
    // alone adds nothing.
    AlphaPlayerTroop* troop = aUnitAtItsPost<AlphaPlayerTroop>();
    ASSERT_NE(troop, nullptr);
    while (troop->HP > 0) troop->takeDamage(1);
    EXPECT_DOUBLE_EQ(DataController::cash.get(), before + 100.0);
    EXPECT_EQ(shownTexts("$100"), 1);
}

TEST_F(AlphaBattle, AFreedPostIsFilledAtTheNextIntervalWhileItsUnitStillLiesThere) {
    ASSERT_TRUE(enterAlpha());
    AlphaAlien* alien = aUnitAtItsPost<AlphaAlien>();
    ASSERT_NE(alien, nullptr);
    for (auto* u : scene().findComponents<AlphaPlanetUnit>()) u->shootInterval = 1e9f;
    // Kept only to compare identities: the post must be linked to a different object once it is
    // filled again.
    GameObject* fallen = &alien->gameObject();
    UnitWayPoint* post = alien->linkedWayPoint;
    auto* spawner = AlphaAlienTroopController::Instance;
    ASSERT_NE(spawner, nullptr);
    // Half the death duration puts the next spawn while the body is still there. With a duration
    // of 2 s the interval is 1 s: after 1.1 s the successor stands beside the body, and after
    // another 2 s the body is gone. Clearing the timer makes the interval start at the kill.
    spawner->updateInterval = alien->deathDuration / 2;
    spawner->updateDT = 0;
    while (alien->HP > 0) alien->takeDamage(1);
    // Taken after the kill, so the fallen alien is included. The count rises by one with the
    // successor and returns to this number when the body goes.
    const int aliens = tagged("Enemy");
    run("advance " + std::to_string(spawner->updateInterval + 0.1f));
    ASSERT_TRUE(post->isOccupied());
    EXPECT_NE(post->linkedUnit, fallen);
    EXPECT_EQ(tagged("Enemy"), aliens + 1) << "the fallen alien still lies there beside its successor";
    run("advance " + std::to_string(alien->deathDuration));
    EXPECT_EQ(tagged("Enemy"), aliens) << "the fallen alien is removed after its death duration";
}

TEST_F(AlphaBattle, TheBattlePaysOnlyForKilledAliensAndItsCrowdStaysBoundedForTenMinutes) {
    run(thousandADay());
    ASSERT_TRUE(enterAlpha());
    const int maxPlayer = AlphaPlayerTroopController::Instance->maxUnits;
    const int maxAliens = AlphaAlienTroopController::Instance->maxUnits;
    const double before = DataController::cash;
    int mostTroops = 0, mostAliens = 0, mostShots = 0, hits = 0, troopsFallen = 0;
    GameObject* shots = scene().findWithTag("ProjectileParent");
    ASSERT_NE(shots, nullptr);
    for (int second = 0; second < 600; ++second) {
        run("advance 1");
        mostTroops = std::max(mostTroops, tagged("PlayerTroop"));
        mostAliens = std::max(mostAliens, tagged("Enemy"));
        mostShots = std::max(mostShots, static_cast<int>(shots->children().size()));
        // Sampled once a second, so the same shot or fallen troop can be counted in several
        // samples. That does no harm, because these two sums are only compared with zero.
        for (GameObject* s : shots->children()) hits += s->getComponent<Projectile>()->hasHit() ? 1 : 0;
        for (auto* t : scene().findComponents<AlphaPlayerTroop>()) troopsFallen += t->HP > 0 ? 0 : 1;
    }
    const int kills = shownTexts("$100");
    EXPECT_GT(kills, 10) << "the troops kill aliens with their shots";
    EXPECT_GT(hits, 0);
    EXPECT_GT(troopsFallen, 0) << "the aliens shoot back";
    // Cash must equal exactly 100 for each text shown, so a payment without a kill, or a kill paid
    // twice, would break the equality.
    EXPECT_DOUBLE_EQ(DataController::cash.get(), before + 100.0 * kills);
    EXPECT_LE(mostTroops, maxPlayer);
    EXPECT_LE(mostAliens, maxAliens);
    // Each unit has at most a flight's worth of shots in the air.
    EXPECT_LE(mostShots, (maxPlayer + maxAliens) * 3);
}

TEST_F(AlphaBattle, ADeadUnitStopsShootingAndWithNoAlienStandingTheTroopsShootTheBuildings) {
    ASSERT_TRUE(enterAlpha());
    ASSERT_NE(aUnitAtItsPost<AlphaPlayerTroop>(), nullptr);
    // No new aliens, and those standing fall.
    AlphaAlienTroopController::Instance->setEnabled(false);
    for (auto* a : scene().findComponents<AlphaAlien>()) {
        while (a->HP > 0) a->takeDamage(1);
        // Starts each fallen alien's shot timer from zero, leaving the following seconds to show
        // whether a dead unit still fires.
        a->shootDT = 0;
    }
    // The final loop accepts no shot aimed at the troops, so those fired before the aliens fell
    // must have left the scene by then. The time advanced here and below has to outlast their
    // flight.
    run("advance 3");
    AlphaPlayerTroop* troop = living<AlphaPlayerTroop>().front();
    troop->shootDT = troop->shootInterval;  // fires in the next frame
    run("frames 1");
    ASSERT_NE(troop->shootTarget, nullptr);
    EXPECT_EQ(troop->shootTarget->tag(), "AlienBuilding");
    // Every alien gone: they fire nothing, and shots at the buildings expire.
    run("advance 3");
    for (auto* a : scene().findComponents<AlphaAlien>()) EXPECT_LE(a->HP, 0.0f);
    GameObject* shots = scene().findWithTag("ProjectileParent");
    for (GameObject* s : shots->children()) {
        Projectile* p = s->getComponent<Projectile>();
        EXPECT_TRUE(p->targettingAlien) << "a fallen alien fired";
        EXPECT_LE(p->flightSeconds(), p->maxFlightSeconds);
    }
}

TEST_F(AlphaBattle, ALifeBarShrinksWithEachHitAndTurnsRedBelowHalf) {
    ASSERT_TRUE(enterAlpha());
    AlphaPlayerTroop* troop = aUnitAtItsPost<AlphaPlayerTroop>();
    ASSERT_NE(troop, nullptr);
    for (auto* u : scene().findComponents<AlphaPlanetUnit>()) u->shootInterval = 1e9f;
    // Four points make each hit a quarter of the bar: 0.75 and then 0.5 stay in the normal colour,
    // and 0.25 is red. The second hit pins the edge, since exactly half must not turn red.
    troop->maxHP = troop->HP = 4;
    troop->takeDamage(1);
    EXPECT_FLOAT_EQ(troop->lifeBar->lifeBarRect->transform().localScale.x, troop->lifeBar->lifeBarFullLength * 0.75f);
    EXPECT_FALSE(troop->lifeBar->isRed());
    troop->takeDamage(1);
    EXPECT_FALSE(troop->lifeBar->isRed());
    troop->takeDamage(1);
    EXPECT_TRUE(troop->lifeBar->isRed());
}

// The share destroyed, its bar and the fires, by troop level (100 finishes the game;
// five fires, one for each fifth).
struct Progress {
    int level;
    const char* label;
    bool bar;
    int firesLit;
};

class AlphaProgress : public AlphaBattle, public ::testing::WithParamInterface<Progress> {};

TEST_P(AlphaProgress, TheLabelBarAndFiresFollowTheTroopLevel) {
    run("set alphaTroopLevel " + std::to_string(GetParam().level));
    ASSERT_TRUE(enterAlpha());
    UIController_Alpha* screen = UIController_Alpha::Instance;
    ASSERT_NE(screen, nullptr);
    // The table of levels is worked out for a top level of 100 and five fires, so a change to
    // either in the assets stops the test here instead of giving misleading failures below.
    ASSERT_EQ(screen->maxTroopLevel, 100);
    ASSERT_EQ(screen->buildingFire.size(), 5u);
    EXPECT_EQ(run("label percentage"), GetParam().label);
    EXPECT_EQ(run("active barForeground"), GetParam().bar ? "true" : "false");
    // The share is capped at 1, so level 150 gives a full bar. The width is cut down to a whole
    // number: with a maximum of 250, level 37 gives 92.5 and a bar of 92. The comparison is exact,
    // so this arithmetic has to stay in step with the screen's.
    const float share = std::min(1.0f, static_cast<float>(GetParam().level) / 100.0f);
    EXPECT_EQ(screen->barForeground->size.x, static_cast<float>(static_cast<int>(share * screen->maxBarWidth)));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(run("active BuildingFire" + std::to_string(i)), i < GetParam().firesLit ? "true" : "false")
            << "fire " << i;
    }
}

// The levels sit at the edges of the fifths. A fire is lit as soon as its fifth is begun, so 1 and
// 20 both light one, 21 lights the second and 99 already lights all five. Level 0 shows neither
// bar nor fire, and 150 reads the same as a finished game.
INSTANTIATE_TEST_SUITE_P(Levels, AlphaProgress,
                         ::testing::Values(Progress{0, "0% destroyed", false, 0}, Progress{1, "1% destroyed", true, 1},
                                           Progress{20, "20% destroyed", true, 1},
                                           Progress{21, "21% destroyed", true, 2},
                                           Progress{37, "37% destroyed", true, 2},
                                           Progress{99, "99% destroyed", true, 5},
                                           Progress{150, "100% destroyed", true, 5}),
                         [](const auto& info) { return "level" + caseName(info.param.level); });

int finishEvents(const std::string& eventsJson) {
    int n = 0;
    for (const auto& e : nlohmann::json::parse(eventsJson)) n += e["name"] == "game_finished" ? 1 : 0;
    return n;
}

TEST_F(AlphaBattle, TheTopTroopLevelFinishesTheGameOnceEvenAfterTheSceneReloads) {
    run("set alphaTroopLevel 99");
    ASSERT_TRUE(enterAlpha());
    run("set cash 1e80");
    run("frames 12");
    EXPECT_EQ(run("active gameFinishPanel"), "false");
    // The answer is dropped on purpose: it clears away events recorded so far. The later counts of
    // 2 and then 0 rest on each call returning only what is new since the one before.
    run("events");
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    EXPECT_EQ(run("get alphaTroopLevel"), "100");
    run("frames 1");
    EXPECT_EQ(run("active gameFinishPanel"), "true");
    EXPECT_EQ(run("get isGameFinished"), "True");
    EXPECT_EQ(finishEvents(run("events")), 2) << "one to each sink";
    EXPECT_EQ(run("label percentage"), "100% destroyed");

    ASSERT_EQ(run("click closeFinishGameUI"), "ok");
    run("frames 30");
    EXPECT_EQ(run("active gameFinishPanel"), "false");
    run("load AlphaPlanet");
    ASSERT_TRUE(waitForScene("AlphaPlanet"));
    run("frames 30");
    EXPECT_EQ(run("active gameFinishPanel"), "false");
    EXPECT_EQ(finishEvents(run("events")), 0);
    // Play goes on.
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    // The finishing level is no ceiling, so modules can still be bought beyond 100.
    EXPECT_EQ(run("get alphaTroopLevel"), "101");
}

// A game in a save folder of its own, started again on it.
TEST(AlphaFinish, TheFinishIsSavedAndNeitherThePanelNorTheEventComeBackAfterARestart) {
    // There is no fixture here, so the test silences the log itself and turns it back on at the
    // end.
    Log::setEchoToStderr(false);
    // The process id keeps test runs that overlap in separate folders. The folder is also emptied
    // first, in case an earlier process with the same id left a save behind.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rc-alpha-finish-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    HeadlessDriver::Options o;
    o.saveDir = dir.string();
    o.clock = "3/14/2026 9:30:00 AM";
    o.skipIntro = true;
    auto waitFor = [](HeadlessDriver& d, const std::string& scene) {
        for (int i = 0; i < 600 && d.execute("scene") != scene; ++i) d.execute("frames 1");
        return d.execute("scene") == scene;
    };
    {
        // The inner block destroys this game before the second one opens the same save folder, so
        // the second can learn of the finish only from what was saved.
        HeadlessDriver game(o);
        ASSERT_TRUE(waitFor(game, "Earth"));
        for (const char* flag : {"reachedSpace", "landedMoon", "landedMars", "landedPluto", "landedAlpha"}) {
            game.execute(std::string("set ") + flag + " true");
        }
        // The top level is set directly instead of bought, so here the finish has to be noticed on
        // entering the scene.
        game.execute("set alphaTroopLevel 100");
        game.execute("load AlphaPlanet");
        ASSERT_TRUE(waitFor(game, "AlphaPlanet"));
        game.execute("frames 2");
        EXPECT_EQ(game.execute("active gameFinishPanel"), "true");
        EXPECT_EQ(finishEvents(game.execute("events")), 2);
        ASSERT_EQ(game.execute("quit"), "ok");
    }
    {
        o.clock = "3/14/2026 10:30:00 AM";
        HeadlessDriver again(o);
        ASSERT_TRUE(waitFor(again, "Earth"));
        EXPECT_EQ(again.execute("get isGameFinished"), "True");
        again.execute("load AlphaPlanet");
        ASSERT_TRUE(waitFor(again, "AlphaPlanet"));
        again.execute("frames 30");
        EXPECT_EQ(again.execute("active gameFinishPanel"), "false");
        EXPECT_EQ(finishEvents(again.execute("events")), 0);
    }
    std::filesystem::remove_all(dir);
    Log::setEchoToStderr(true);
}

// The whole road: a flight far enough lands on Alpha, the battle pays, and the
// last troop level finishes the game.
TEST_F(AlphaBattle, APlayerFliesToAlphaWatchesTheBattlePayAndFinishesTheGame) {
    ASSERT_TRUE(launchTowards("AlphaPlanet", {.level = 100, .maxSpeed = 20000, .fuel = 200, .baseID = 3}));
    EXPECT_EQ(run("label destinationNameLabel"), "Alpha");
    ASSERT_TRUE(collectAndLand("AlphaPlanet"));

    // The first troop level gives Alpha its income; the battle pays a tenth of a day a kill.
    run("set cash 1e30");
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    EXPECT_EQ(run("get alphaTroopLevel"), "1");
    // The income is per second, so 86,400 of them times 0.1 gives the tenth of a day paid for a
    // kill.
    const double perKill = DataController::alphaIncome * 86400 * 0.1;
    EXPECT_GT(perKill, 0.0);
    run("set cash 0");
    run("advance 60");
    EXPECT_GT(DataController::cash.get(), 0.0);
    // Cash started from zero, so dividing by the pay per kill must give a whole number: 300 at 100
    // a kill is 3, while a trickle of income would leave a fraction. The check above for more than
    // zero matters, because no kills at all would also round cleanly.
    const double kills = DataController::cash.get() / perKill;
    EXPECT_NEAR(kills, std::round(kills), 1e-6) << "only kills pay";
    EXPECT_EQ(run("label percentage"), "1% destroyed");
    EXPECT_EQ(run("active BuildingFire0"), "true");

    run("set alphaTroopLevel 99");
    run("set cash 1e80");
    ASSERT_EQ(run("click buildModuleOnClick"), "ok");
    run("frames 1");
    EXPECT_EQ(run("active gameFinishPanel"), "true");
    // The other finish test closes the panel with its button; here the Escape key has to do the
    // same.
    EXPECT_EQ(run("key Escape"), "ok");
    run("frames 1");
    EXPECT_EQ(run("active gameFinishPanel"), "false");
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.hpp"
#include "scenes/SceneRegistry.hpp"
#include "state/ColonyTable.hpp"

namespace {

// A colony in the table has both of its scenes in the game.
TEST(ColonyTableScenes, EveryColonysSceneAndArrivalSceneIsRegistered) {
    Engine engine;
    SceneRegistry::registerAll(engine.scenes());
    for (const ColonyRow& colony : ColonyTable::all()) {
        EXPECT_TRUE(engine.scenes().hasScene(std::string(colony.scene))) << colony.scene;
        EXPECT_TRUE(engine.scenes().hasScene(std::string(colony.arrivalScene))) << colony.arrivalScene;
    }
}

}  // namespace

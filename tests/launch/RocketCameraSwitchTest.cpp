/*
 * Checks that starting the scene leaves exactly one of the rocket's two cameras active, chosen
 * from the saved base and level. Each case writes the static fields first and gives both cameras
 * the opposite of the expected state, so the switch has to change both to pass.
 */
#include <gtest/gtest.h>

#include "launch/RocketCameraSwitch.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"
#include "support/CaseName.hpp"

namespace {

struct CameraCase {
    int baseID, level;
    bool closeUp;
};

class RocketCameraSwitchTest : public BehaviourFixture, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(RocketCameraSwitchTest, ChoosesOneRocketCameraWhenTheSceneStarts) {
    const CameraCase c = GetParam();
    DataController::baseID = c.baseID;
    DataController::level = c.level;
    GameObject& rocket = object("Rocket");
    GameObject& normal = object("RocketCameraNormal", &rocket);
    GameObject& closeUp = object("RocketCameraCloseUp", &rocket);
    normal.setActive(c.closeUp);  // each starts the other way round
    closeUp.setActive(!c.closeUp);
    rocket.addComponent<RocketCameraSwitch>().cameras = {&normal, &closeUp};
    step();
    EXPECT_EQ(normal.activeSelf(), !c.closeUp);
    EXPECT_EQ(closeUp.activeSelf(), c.closeUp);
}

// Base 2 uses the close-up camera below level 20, with 19 and 20 on either side of the limit;
// bases 1 and 3 use the normal one.
INSTANTIATE_TEST_SUITE_P(BasesAndLevels, RocketCameraSwitchTest,
                         ::testing::Values(CameraCase{2, 19, true}, CameraCase{2, 1, true}, CameraCase{2, 20, false},
                                           CameraCase{1, 5, false}, CameraCase{3, 19, false}),
                         [](const auto& info) {
                             // GoogleTest needs these names to be unique, so two cases may not
                             // share both base and level.
                             return "Base" + std::to_string(info.param.baseID) + "_Level" +
                                    std::to_string(info.param.level);
                         });

}  // namespace

/*
 * Checks that the saved base number decides where the base scenery and two cameras are placed. The
 * fixture gives the component three markers for each of them, and initialise() copies the pose of
 * the marker that belongs to the base. A number without a marker must move nothing and leave a
 * message in the log.
 */
#include <gtest/gtest.h>

#include "launch/BaseLocation.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class BaseLocationTest : public BehaviourFixture {
protected:
    BaseLocationTest() {
        location = &bases.addComponent<BaseLocation>();
        location->rocketCamera = &rocketCamera;
        location->mainCamera = &homeCamera;
        for (int i = 0; i < 3; ++i) {
            // Every marker gets its own position and roll, so a wrong index or a mixed-up list
            // shows. For i = 1 the base is at x = -20 with roll 2, the rocket view at y = 2 with
            // roll 4 and the intro view at y = 10 with roll 6.
            const float f = static_cast<float>(i + 1);
            location->locations.push_back(marker("Location", Vec3{-10 * f, 0, 1}, f));
            location->rockCameraLocations.push_back(marker("RocketView", Vec3{0, f, -11}, 2 * f));
            location->homeLerpFromLocation.push_back(marker("IntroView", Vec3{0, 5 * f, -11}, 3 * f));
        }
    }

    GameObject* marker(const std::string& name, Vec3 at, float roll) {
        GameObject& m = object(name);
        m.transform().localPosition = at;
        m.transform().localRotation = Quaternion::euler(0, 0, roll);
        return &m;
    }

    // These references are set after the base fixture is ready and before the constructor body
    // uses them.
    GameObject& bases = object("Bases");
    GameObject& rocketCamera = object("RocketCamera");
    GameObject& homeCamera = object("HomeCamera");
    BaseLocation* location = nullptr;
};

TEST_F(BaseLocationTest, PlacesTheBasesAndCamerasForTheSavedBase) {
    for (int baseID = 1; baseID <= 3; ++baseID) {
        DataController::baseID = baseID;
        // Called repeatedly on the same objects, so the pose must be set outright; adding to the
        // previous one would put base 2 at x = -30 instead of -20.
        location->initialise();
        // Bases are numbered from 1, the lists from 0.
        const size_t i = static_cast<size_t>(baseID - 1);
        EXPECT_EQ(bases.transform().position(), location->locations[i]->transform().position()) << baseID;
        EXPECT_EQ(bases.transform().rotation(), location->locations[i]->transform().rotation()) << baseID;
        EXPECT_EQ(rocketCamera.transform().position(), location->rockCameraLocations[i]->transform().position());
        EXPECT_EQ(rocketCamera.transform().rotation(), location->rockCameraLocations[i]->transform().rotation());
        EXPECT_EQ(homeCamera.transform().position(), location->homeLerpFromLocation[i]->transform().position());
    }
}

TEST_F(BaseLocationTest, ASavedBaseWithoutAPlaceLeavesTheSceneryAsBuilt) {
    // One past the last marker: index 3 in lists of three.
    DataController::baseID = 4;
    location->initialise();
    // The objects were created at the origin and must still be there.
    EXPECT_EQ(bases.transform().position(), Vec3::zero());
    EXPECT_EQ(homeCamera.transform().position(), Vec3::zero());
    EXPECT_TRUE(log.contains("no location for baseID 4"));
}

}  // namespace

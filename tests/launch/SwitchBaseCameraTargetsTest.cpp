/*
 * Checks which viewpoint the main camera is sent to. Each frame the switcher picks a view from the
 * saved base and the open screen, and hands it to CameraLerp when it differs from the last one it
 * asked for. A preview of another base suspends this. The tests set that state, run frames and
 * read the lerp's current target.
 */
#include <gtest/gtest.h>

#include "launch/CameraLerp.hpp"
#include "launch/SwitchBaseCameraTargets.hpp"
#include "launch/UIController_Upgrade.hpp"
#include "state/DataController.hpp"
#include "support/BehaviourFixture.hpp"

namespace {

class SwitchBaseCameraTargetsTest : public BehaviourFixture {
protected:
    SwitchBaseCameraTargetsTest() {
        // getInstance finds the component through this tag, so it has to be set on the object that
        // carries it.
        camera.setTag(SwitchBaseCameraTargets::tagName);
        lerp = &camera.addComponent<CameraLerp>();
        lerp->moveSpeed = 1;
        targets = &camera.addComponent<SwitchBaseCameraTargets>();
        targets->cameraLerp = lerp;
        for (int i = 0; i < 3; ++i) {
            home[i] = &object("Home" + std::to_string(i));
            home[i]->transform().localPosition = Vec3{10.0f * static_cast<float>(i), 4, -10};
            upgrade[i] = &object("Upgrade" + std::to_string(i));
            upgrade[i]->transform().localPosition = Vec3{10.0f * static_cast<float>(i), -2, -10};
            targets->homeCameras.push_back(home[i]);
            targets->upgradeCameras.push_back(upgrade[i]);
        }
        upgradeScreen = &object("Upgrade").addComponent<UIController_Upgrade>();
        DataController::baseID = 1;
    }

    GameObject& camera = object("MainCamera");
    CameraLerp* lerp = nullptr;
    SwitchBaseCameraTargets* targets = nullptr;
    UIController_Upgrade* upgradeScreen = nullptr;
    GameObject* home[3]{};
    GameObject* upgrade[3]{};
};

TEST_F(SwitchBaseCameraTargetsTest, WantsTheOwnedBasesViewForTheScreen) {
    struct Case {
        int baseID;
        bool inUpgradeScreen;
        int index;
    };
    // Base IDs start at 1 and the lists at 0, so base 3 takes entry 2.
    for (const Case c : {Case{1, false, 0}, Case{2, false, 1}, Case{3, true, 2}, Case{2, true, 1}}) {
        DataController::baseID = c.baseID;
        targets->isInUpgradeScreen = c.inUpgradeScreen;
        step();
        GameObject* wanted = c.inUpgradeScreen ? upgrade[c.index] : home[c.index];
        EXPECT_EQ(targets->lastCamera, wanted) << "base " << c.baseID;
        EXPECT_EQ(lerp->currentTarget(), wanted) << "base " << c.baseID;
    }
}

TEST_F(SwitchBaseCameraTargetsTest, AsksForAGlideOnlyWhenTheWantedViewChanges) {
    step();
    ASSERT_EQ(lerp->currentTarget(), home[0]);
    // Clearing the lerp leaves lastCamera alone, so the frames that follow find the wanted view
    // unchanged and ask for nothing.
    lerp->updateCameraTarget(nullptr);  // as if it had arrived
    step(5);
    EXPECT_EQ(lerp->currentTarget(), nullptr);
    targets->isInUpgradeScreen = true;
    step();
    EXPECT_EQ(lerp->currentTarget(), upgrade[0]);
}

TEST_F(SwitchBaseCameraTargetsTest, WaitsWhileAnotherBaseIsPreviewedAndComesBackAfter) {
    targets->isInUpgradeScreen = true;
    step();
    GameObject& preview = object("MediumPreview");
    // Far enough away that the glide is still under way after ten frames and currentTarget still
    // names the preview.
    preview.transform().localPosition = Vec3{500, 0, -10};
    upgradeScreen->isPreviewingOtherBase = true;
    lerp->updateCameraTarget(&preview);
    step(10);
    EXPECT_EQ(lerp->currentTarget(), &preview);  // nothing pulled it back

    // The preview ends with the screen still open (an upgrade bought): back to the owned base.
    upgradeScreen->isPreviewingOtherBase = false;
    step();
    // The wanted view is upgrade[0] both before and after the preview, so a plain comparison with
    // the last request would leave the camera where the preview took it.
    EXPECT_EQ(lerp->currentTarget(), upgrade[0]);
}

TEST_F(SwitchBaseCameraTargetsTest, ASavedBaseWithoutViewpointsLeavesTheCameraAlone) {
    // These give the indexes -1, 3 and -8, all outside the three entries.
    for (int bad : {0, 4, -7}) {
        DataController::baseID = bad;
        step();
        EXPECT_EQ(lerp->currentTarget(), nullptr) << bad;
    }
}

TEST_F(SwitchBaseCameraTargetsTest, IsFoundByTheMainCameraTag) {
    EXPECT_EQ(SwitchBaseCameraTargets::getInstance(), targets);
    // The lookup goes by the tag at the time of the call; a result kept from the first call would
    // still be returned here.
    camera.setTag("Untagged");
    EXPECT_EQ(SwitchBaseCameraTargets::getInstance(), nullptr);
}

}  // namespace

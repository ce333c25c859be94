/*
 * Mutes by deactivating the sources' objects: awake applies the saved setting through toggleSound,
 * and play then skips a source whose object is inactive.
 */
#include "ui/SoundController.hpp"

#include <exception>

#include "platform/engine/AudioSource.hpp"
#include "platform/sdk/Device.hpp"
#include "state/DataController.hpp"

void SoundController::awake() {
    publish();
    // Until hasStarted is set, sound is forced on whatever soundOn held before.
    if (!DataController::hasStarted) DataController::soundOn = true;
    toggleSound(DataController::soundOn);
}

void SoundController::toggleSound(bool soundOn) {
    for (AudioSource* s : {BGM, coins, launch, achievement}) {
        if (s) s->gameObject().setActive(soundOn);
    }
}

void SoundController::play(AudioSource* source) {
    // An inactive ancestor silences the source too.
    if (source && source->gameObject().activeInHierarchy()) source->play();
}

void SoundController::vibrate() {
    if (!DataController::vibrateOn) return;
    // A device that cannot vibrate must not break the button press that asked for it.
    try {
        Device::current().vibrate(50, 64);
    } catch (const std::exception&) {
    }
}

#pragma once

#include <string>

// What the ad controller (ALMAXController) asks of the game above services/
// around each advert: the sound (the sound controller, ui/), the time last
// played (the offline earnings, economy/), the screen that tells of a failed
// video (the main UI controller's dialog in the launch scene, the colony's
// outside view in a colony) and the debug console's log. The session puts the
// game's own (scenes/LiveServiceCalls) in the engine's services; a test may put
// its own.
class AdvertCalls {
public:
    virtual ~AdvertCalls() = default;

    // Every sound source on or off; nothing without a sound controller.
    virtual void toggleSound(bool soundOn) = 0;
    // Keeps the game clock's time as the time last played.
    virtual void saveLatestPlayedTimeStamp() = 0;
    // A video the player asked for failed: the launch scene opens the failure
    // dialog with the code and message; a colony goes back to its outside view.
    virtual void showAdFailure(int errorCode, const std::string& message) = 0;
    // Appends a line to the debug console's log when there is one.
    virtual void consoleLog(const std::string& line) = 0;

    // The one in the running engine's services; throws MissingService when none was put in.
    static AdvertCalls& current();
    // The same, or nullptr without an engine or an answer (for the log, which must never fail).
    static AdvertCalls* find();
};

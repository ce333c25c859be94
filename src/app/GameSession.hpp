#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/StartOptions.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "platform/store/PreferencesStore.hpp"

// One run of the game: its stores, its engine and its scenes, the same in the
// window and headless.
class DemoAdNetwork;
class DesktopAnalytics;
class LiveGameQueries;
class LiveLaunchScreens;
class LiveServiceCalls;
class SqliteStore;
class SaveLock;
class SaveBackups;
class BackupSchedule;

// The saved game cannot be used this run; nothing in the save folder was changed.
class SaveOpenError : public std::runtime_error {
public:
    enum class Cause {
        Folder,      // no save folder to be had
        InUse,       // another copy of the game has it
        Unreadable,  // a file could not be read (I/O, permissions, disk full, ...)
        Refused,     // a file is not a saved game of ours (foreign schema)
        KeyMissing,  // the key that opens the saved game is missing or wrong
        Backup,      // the backup that must come before a risky step failed
    };
    SaveOpenError(Cause cause, const std::string& folder, const std::string& message)
        : std::runtime_error(message), cause(cause), folder(folder) {}
    Cause cause;
    std::string folder;
};
class DesktopNotifications;
class HttpClient;

// One run of the game: its stores, its services, its engine and its scenes, the
// same in the window and headless.
//
// The set-up hands in the services only it can choose (the window and the
// screenshot put the system device, the headless driver its simulated clock, a
// test its fakes). The session adds the desktop's own for what the set-up left
// out: the demo ad network (assets/ads.json), the offline analytics services
// recording into the save folder's event store, the saves, the local
// notifications, the game's answers to the UI behaviours (GameQueries) and
// the launch scene's screens as the UI hub sees them (LaunchScreens).
// Whatever is still missing then stops the start with an error naming it
// (MissingService).
class GameSession {
public:
    struct Options {
        std::string saveDir;          // empty: keep everything in memory (nothing survives the run)
        bool useDefaultSaveDir = false;  // the player's save folder when saveDir is empty
        // When the saved game's key is missing: move the old save and key into a
        // backup and start a new game (instead of refusing to start).
        bool startNewGame = false;
        ServiceRegistry services;     // not owned: each must outlive the session
        // Show notices through the desktop's notification service and hand the pending
        // ones to the user's systemd at quit (the window); else they are only planned.
        bool desktopNotifications = false;
        StartOptions start;           // --skip-intro, --console
        // Worker threads may be started (the timed backups are written on one); a
        // browser page has none, and writes them on the game's thread.
        bool workerThreads = true;
    };

    // Throws SaveOpenError when the saves cannot be used (the message is for the user).
    explicit GameSession(Options options);
    ~GameSession();

    Engine& engine() { return *engine_; }
    // The analytics of a session with a save folder; null for one in memory.
    DesktopAnalytics* analytics() const { return analytics_.get(); }
    ServiceRegistry& services() { return engine_->services(); }
    // The demo ad network when the session serves adverts itself (else nullptr).
    DemoAdNetwork* adNetwork() const { return adNetwork_.get(); }
    const std::string& saveFolder() const { return saveFolder_; }
    // What the user should know about the saves (a damaged file moved aside, ...).
    const std::vector<std::string>& notices() const { return notices_; }

    // Why progress is not being saved right now (the latest commit failed); empty while it is.
    std::string savingProblem() const;
    // Commits both stores and writes the analytics events kept in memory.
    void commitAll();
    // What the player does with the saved game from inside the game (the save
    // screen, the driver): exports go to <save folder>/exports.
    std::string exportFolder() const;
    std::string exportGame(std::string& file);
    std::string newestExport() const;
    // Checks the file, backs up the game, loads the file's values and starts
    // the game again from the loading scene at the next frame. "" on success.
    std::string importGame(const std::string& file);
    // A "before-new-game" backup of the saved game now: "" when done (or nothing to back up).
    std::string backupBeforeNewGame();
    std::string latestBackup() const;

    // The saved game's file store and its backups; null for a session in memory.
    SqliteStore* gameStore() { return fileGame_; }
    SaveBackups* backups() { return backups_.get(); }

    // One frame. The first one ends with the application gaining focus: a start is the
    // first time it does (the window's own first focus event is that same start).
    void step(float dt);
    void setFocus(bool hasFocus);
    void quit();

private:
    void openSaves(const Options& options);
    void addDesktopServices(ServiceRegistry& services, const Options& options);

    std::unique_ptr<SaveLock> lock_;
    std::unique_ptr<PreferencesStore> gameStore_;
    std::unique_ptr<PreferencesStore> plainStore_;
    SqliteStore* fileGame_ = nullptr;
    std::unique_ptr<SaveBackups> backups_;
    std::unique_ptr<BackupSchedule> schedule_;
    // The session's own services are declared before the engine, so they outlive it.
    std::unique_ptr<class AssetLoader> assets_;  // the run's assets, each file read once
    std::unique_ptr<DemoAdNetwork> adNetwork_;
    std::unique_ptr<LiveGameQueries> queries_;
    std::unique_ptr<LiveLaunchScreens> launchScreens_;
    std::unique_ptr<LiveServiceCalls> serviceCalls_;  // what services/ asks of the game
    std::unique_ptr<DesktopAnalytics> analytics_;
    std::unique_ptr<class SaveService> saveService_;
    std::unique_ptr<DesktopNotifications> notifications_;
    std::unique_ptr<HttpClient> http_;
    StartOptions start_;
    std::unique_ptr<Engine> engine_;
    std::string saveFolder_;
    std::vector<std::string> notices_;
    bool quit_ = false;
    bool startFocusSent_ = false;
};

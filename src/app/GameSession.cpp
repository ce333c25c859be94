/*
 * Sets up one run of the game and takes it down again. The constructor opens the saved game, or
 * memory stores when no folder is wanted, installs the two stores for the whole program, builds
 * the engine, fills in the desktop services that the caller did not bring and loads the first
 * scene. After that step drives the frames, and the save methods export, import and back up
 * through the same installed stores. fileGame_ points into the game store and is null when nothing
 * is kept on disk, which several methods use as their test. Workers, engine and stores depend on
 * each other, so the destructor's order matters as much as the constructor's.
 */
#include "app/GameSession.hpp"

#include <stdexcept>

#include <cstdlib>

#include <ctime>
#include <filesystem>
#include "app/PlatformServices.hpp"
#include "app/SaveBackups.hpp"
#include "app/SaveTools.hpp"
#include "economy/HardCurrencyController.hpp"
#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/DemoStore.hpp"
#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/demo/DesktopNotifications.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Executable.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/RealClock.hpp"
#include "platform/sdk/AdMediation.hpp"
#include "platform/sdk/AnalyticsConsent.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/sdk/Device.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/LocalNotifications.hpp"
#include "platform/sdk/SaveService.hpp"
#include "platform/sdk/SocialNetwork.hpp"
#include "platform/store/FilesAside.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/store/SaveLock.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/store/Stores.hpp"
#include "scenes/LiveGameQueries.hpp"
#include "scenes/LiveLaunchScreens.hpp"
#include "scenes/LiveServiceCalls.hpp"
#include "scenes/SceneRegistry.hpp"
#include "services/StoreController.hpp"
#include "startup/LoadingSceneController.hpp"
#include "state/BoostQueries.hpp"
#include "state/DataController.hpp"

namespace {

// The separator goes in only once out holds text, so {"cash", "level"} becomes "cash, level" and
// an empty list gives an empty text.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// Translates the store's problem into the cause that SaveOpenError carries. Whatever is neither
// Refused nor KeyMissing counts as Unreadable, also a problem added to the enum later.
SaveOpenError::Cause causeOf(SqliteStore::Problem problem) {
    switch (problem) {
        case SqliteStore::Problem::Refused: return SaveOpenError::Cause::Refused;
        case SqliteStore::Problem::KeyMissing: return SaveOpenError::Cause::KeyMissing;
        default: return SaveOpenError::Cause::Unreadable;
    }
}

}  // namespace

namespace {

// The save screen's way to the session.
class SessionSaves final : public SaveService {
public:
    // Keeps a plain reference, so the object must not be used after its session. The session owns
    // it through saveService_, and the methods only forward.
    explicit SessionSaves(GameSession& session) : session_(session) {}
    std::string latestBackup() const override { return session_.latestBackup(); }
    std::string exportFolder() const override { return session_.exportFolder(); }
    std::string exportGame(std::string& file) override { return session_.exportGame(file); }
    std::string newestExport() const override { return session_.newestExport(); }
    std::string importGame(const std::string& file) override { return session_.importGame(file); }
    std::string savingProblem() const override { return session_.savingProblem(); }
    std::string backupBeforeNewGame() override { return session_.backupBeforeNewGame(); }

private:
    GameSession& session_;
};

}  // namespace

// Runs in a fixed order: folder, lock, backups, stores, start backup, and only then the hand-over
// to the members. A step that must succeed throws SaveOpenError, and since this is called from the
// constructor, no session exists then.
void GameSession::openSaves(const Options& options) {
    auto folder = SaveFolder::prepare(options.saveDir);
    if (!folder.ok()) throw SaveOpenError(SaveOpenError::Cause::Folder, options.saveDir, folder.error);
    // From here on messages name the prepared path; the error above can only name the folder as it
    // was asked for. A non-empty saveFolder_ also tells the other methods that this game is saved
    // to disk.
    saveFolder_ = folder.path.string();
    // The lock comes before the clean-up of leftovers and the opening of the stores, so that a
    // second game on the same folder stops here and does not touch files the first one is using.
    auto locked = SaveLock::acquire(folder.path);
    if (!locked.lock) throw SaveOpenError(SaveOpenError::Cause::InUse, saveFolder_, locked.error);
    lock_ = std::move(locked.lock);
    backups_ = std::make_unique<SaveBackups>(folder.path);
    backups_->removeLeftOvers();

    DesktopStores opened = openDesktopStores(folder.path);
    // Three things must meet before the old save is moved away: opening failed, the key is what is
    // missing, and the player asked for a new game. With any other problem the files stay where
    // they are.
    if (!opened.ok() && opened.problem == SqliteStore::Problem::KeyMissing && options.startNewGame) {
        std::string name;
        std::string error = backups_->moveIntoBackup("before-new-game", &name);
        if (!error.empty()) throw SaveOpenError(SaveOpenError::Cause::Backup, saveFolder_, error);
        const std::string notice = "A new game was started. The old saved game and its key are kept in " +
                                   (backups_->folder() / name).string() + ".";
        notices_.push_back(notice);
        // Opens again in the folder the old files have left. The result goes through the same
        // check below as a first opening, so a second failure still throws.
        opened = openDesktopStores(folder.path);
    }
    if (!opened.ok()) {
        std::string message = "The saved game in " + saveFolder_ + " cannot be used: " + opened.error;
        if (opened.problem != SqliteStore::Problem::KeyMissing) message += ". Nothing was changed.";
        throw SaveOpenError(causeOf(opened.problem), saveFolder_, message);
    }
    for (auto& m : opened.messages) notices_.push_back(std::move(m));
    // Taken before the store is moved into gameStore_ at the end. Moving a unique_ptr does not
    // move the object, so this pointer stays good as long as gameStore_ keeps it.
    fileGame_ = opened.game.get();

    // A backup at every start, before the first frame can change anything. A
    // store with damaged values, or one whose game values will meet the
    // new-game set-up (hasStarted unreadable), gets a backup of its own that
    // the rolling start backups do not push out; without it the game does not start.
    const auto& damaged = fileGame_->unreadableKeys();
    // True when the store holds values but hasStarted cannot be found among them. An entirely
    // empty store is an ordinary first start and needs no backup.
    const bool newGameOverValues = !fileGame_->has("hasStarted") && !fileGame_->all().empty();
    if (!damaged.empty() || newGameOverValues) {
        std::string name;
        // When both conditions hold, the label is "damaged", which tells more about the state of
        // the save than "before-new-game".
        std::string error = backups_->takeFromStore(*fileGame_, damaged.empty() ? "before-new-game" : "damaged", &name);
        if (!error.empty()) {
            throw SaveOpenError(SaveOpenError::Cause::Backup, saveFolder_,
                                "The saved game in " + saveFolder_ + " has damaged values, and the backup that must "
                                "come first failed: " + error + ". Nothing was changed.");
        }
        std::string notice;
        if (!damaged.empty()) {
            // One damaged key reads "1 saved value could not be read", two read "2 saved values
            // could not be read", followed by the key names.
            notice = std::to_string(damaged.size()) + (damaged.size() == 1 ? " saved value" : " saved values") +
                     " could not be read and count as absent: " + joined(damaged) + ". ";
        }
        notice += "The saved game as it was is kept in " + (backups_->folder() / name).string() +
                  "; `rocket-colony save restore " + name + "` brings it back.";
        notices_.push_back(notice);
    } else if (!fileGame_->all().empty()) {
        // The ordinary start backup may fail: the game starts anyway with a warning in the log,
        // unlike the backup above, whose failure throws.
        std::string error = backups_->takeFromStore(*fileGame_, "start");
        if (!error.empty()) Log::write("warning: the start backup of the saved game failed: " + error);
    }
    // Works on the backups and on the store behind fileGame_, so both have to outlive it. The
    // destructor therefore ends the schedule before the stores go.
    schedule_ = std::make_unique<BackupSchedule>(*backups_, *fileGame_, options.workerThreads);
    gameStore_ = std::move(opened.game);
    plainStore_ = std::move(opened.plain);
}

GameSession::GameSession(Options options) {
    if (!options.saveDir.empty() || options.useDefaultSaveDir) {
        openSaves(options);
    } else {
        // Without a folder the values live in memory for this run. fileGame_, backups_ and
        // schedule_ stay null, and the methods that use them check for that.
        gameStore_ = std::make_unique<MemoryStore>();
        plainStore_ = std::make_unique<MemoryStore>();
    }
    // Writes what openSaves collected. Analytics messages that come later are logged where they
    // are added, so they do not appear twice.
    for (const auto& n : notices_) Log::write(n);
    saveService_ = std::make_unique<SessionSaves>(*this);
    // The fuel in the tank and in the silo change in nearly every frame as game
    // time passes, and the time last played every few seconds; they may wait
    // for the commit timer. Any other change is saved at the end of its frame.
    gameStore_->addRoutineKeys({DataController::currentFuel.key(), DataController::currentSilo.key(),
                                DataController::lastTimestamp.key()});
    // Stores gets plain pointers while the session keeps ownership. They are installed before the
    // engine exists, so code run by the services or the first scene finds them, and both ways out
    // must uninstall them.
    Stores::install(gameStore_.get(), plainStore_.get());

    try {
        // Only the services member is moved out of options; its other fields are still read below.
        engine_ = std::make_unique<Engine>(std::move(options.services));
        start_ = options.start;
        if (!engine_->services().has<StartOptions>()) engine_->services().put<StartOptions>(start_);
        // The asset loader must be in the registry before addDesktopServices, which reads several
        // settings files through it.
        if (!engine_->services().has<AssetLoader>()) {
            assets_ = std::make_unique<AssetLoader>();
            engine_->services().put<AssetLoader>(*assets_);
        }
        addDesktopServices(engine_->services(), options);
        engine_->services()
            .require<Device, AdMediation, Attribution, SocialNetwork, GameAnalytics, GameQueries, LaunchScreens,
                     BoostQueries, StoreCalls, AdvertCalls, LoadingCalls>();
        // The hook captures this, so the engine must not outlive the session. It calls the
        // session's commitAll and not the one of Stores, so that analytics events are flushed as
        // well.
        engine_->setCommitHook([this] { commitAll(); });
        Engine::CommitRule rule;
        // Asks the stores whether something waits that is not one of the routine keys registered
        // above.
        rule.urgent = [] { return Stores::hasUrgentChanges(); };
        engine_->setCommitRule(std::move(rule));
        SceneRegistry::registerAll(engine_->scenes());
        // Loading comes last, when services, commit hook, commit rule and scene list are all in
        // place for the scene to use.
        engine_->scenes().loadScene(SceneRegistry::firstScene());
    } catch (...) {
        http_.reset();  // its worker posts to the engine's queue
        engine_.reset();
        // A constructor that throws gets no destructor call, so this handler has to do the taking
        // down itself. Without this line Stores would keep pointers to stores that are destroyed
        // with the members.
        Stores::install(nullptr, nullptr);
        throw;
    }
}

// Mostly fills gaps: a service already in the registry stays, so a caller can bring its own for a
// test or a special run. The demo store's settings, the store connection and the live service
// calls are set on each run regardless. An AssetLoader must already be registered.
void GameSession::addDesktopServices(ServiceRegistry& services, const Options& options) {
    if (!services.has<AdMediation>()) {
        // The offline ad network plays the part of the ad-mediation service, set up from assets/ads.json.
        adNetwork_ = std::make_unique<DemoAdNetwork>();
        adNetwork_->configure(DemoAdNetwork::Settings::fromAsset(services.get<AssetLoader>().file("ads.json"), "demoNetwork"));
        services.put<AdMediation>(*adNetwork_);
    }
    // The offline demo store plays the part of the platform's store (assets/store.json); this
    // run connects to it afresh.
    DemoStore::current().configure(DemoStore::Settings::fromAsset(services.get<AssetLoader>().file("store.json"), "demoStore"));
    if (!services.has<Purchasing>()) services.put<Purchasing>(DemoStore::current());
    StoreController::resetConnection();
    if (!services.has<Attribution>() || !services.has<SocialNetwork>() || !services.has<GameAnalytics>()) {
        // Analytics events go to the save folder's event store (and to a collector when one is set);
        // without a save folder, to the event journal only.
        DesktopAnalytics::Settings as;
        if (!saveFolder_.empty()) {
            const AssetFile& settings = services.get<AssetLoader>().file("analytics.json");
            as.upload.url = settings.text("collectorUrl");
            // The environment wins over the asset file, but only with a non-empty value:
            // RC_EVENT_COLLECTOR_URL set to nothing leaves the asset's address in force.
            if (const char* url = std::getenv("RC_EVENT_COLLECTOR_URL"); url && *url) as.upload.url = url;
            const int batch = settings.integer("batchSize");
            // Tested while still a signed number. A batch size of -1 cast to size_t first would
            // become a huge positive one and pass.
            if (batch < 1)
                throw AssetError("assets/analytics.json: key 'batchSize': expected a whole number of 1 or more");
            as.upload.batchSize = static_cast<std::size_t>(batch);
            as.crashReports = settings.boolean("crashReports");
        }
        analytics_ = std::make_unique<DesktopAnalytics>(saveFolder_, as, EventUploader::postToEngine());
        for (const auto& m : analytics_->messages()) {
            Log::write(m);
            notices_.push_back(m);
        }
        // What the set-up brought stays; the rest is the desktop's.
        ServiceRegistry own;
        analytics_->putInto(own);
        if (!services.has<Attribution>()) services.put<Attribution>(own.get<Attribution>());
        if (!services.has<SocialNetwork>()) services.put<SocialNetwork>(own.get<SocialNetwork>());
        if (!services.has<GameAnalytics>()) services.put<GameAnalytics>(own.get<GameAnalytics>());
        // Reached only when at least one of the three services tested above is missing. A caller
        // that brings those three has to bring the consent service too if it wants one.
        if (!services.has<AnalyticsConsent>()) services.put<AnalyticsConsent>(own.get<AnalyticsConsent>());
    }
    if (!services.has<SaveService>()) services.put<SaveService>(*saveService_);
    if (!services.has<LocalNotifications>()) {
        // Local notifications: planned in the save folder; shown and handed over only from the window.
        const std::string program = runningExecutable().string();
        notifications_ = std::make_unique<DesktopNotifications>(
            saveFolder_,
            options.desktopNotifications ? PlatformServices::noticeBackend() : DesktopNotifications::silentBackend(),
            program);
        services.put<LocalNotifications>(*notifications_);
    }
    if (!services.has<GameQueries>()) {
        queries_ = std::make_unique<LiveGameQueries>();
        services.put<GameQueries>(*queries_);
    }
    if (!services.has<LaunchScreens>()) {
        launchScreens_ = std::make_unique<LiveLaunchScreens>();
        services.put<LaunchScreens>(*launchScreens_);
    }
    if (!services.has<BoostQueries>()) services.put<BoostQueries>(HardCurrencyController::boostQueries());
    // Put in without a has check, unlike the services around it.
    serviceCalls_ = std::make_unique<LiveServiceCalls>();
    serviceCalls_->putInto(services);
    if (!services.has<HttpClient>()) {
        // HTTP (the time server, the HTTP tester) from the platform (curl on a worker thread, or the browser's fetch).
        const AssetFile& time = services.get<AssetLoader>().file("time.json");
        const double seconds = time.number("http.timeoutSeconds");
        const int64_t bytes = time.integer64("http.maxBodyBytes");
        // Zero is refused and 600 is still accepted. The negated form also catches NaN, which
        // would fail both comparisons.
        if (!(seconds > 0 && seconds <= 600)) {
            throw AssetError("assets/time.json: key 'http.timeoutSeconds': expected seconds from 0 to 600");
        }
        if (bytes < 1) throw AssetError("assets/time.json: key 'http.maxBodyBytes': expected a whole number of 1 or more");
        // The asset gives seconds, the client takes milliseconds: 2.5 becomes 2500.
        http_ = PlatformServices::httpClient(std::chrono::milliseconds(static_cast<long long>(seconds * 1000)),
                                             static_cast<std::size_t>(bytes));
        services.put<HttpClient>(*http_);
    }
}


// An empty result means the game has no save folder, and exportGame relies on that. The folder is
// only named here; exportGame creates it.
std::string GameSession::exportFolder() const {
    return saveFolder_.empty() ? std::string() : (std::filesystem::path(saveFolder_) / "exports").string();
}

// Returns an empty text on success and otherwise the reason. file is set only when the export
// succeeded, so on failure the caller's text stays as it was.
std::string GameSession::exportGame(std::string& file) {
    const std::string folder = exportFolder();
    if (folder.empty()) return "this game is not saved to a folder";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "could not create \"" + folder + "\": " + ec.message();
    std::string base = (std::filesystem::path(folder) / ("rocket-colony-" + fileStampNow())).string();
    std::string path = base + ".json";
    // A second export under the same time stamp must not overwrite the first: if NAME.json exists,
    // NAME-2.json is tried, then NAME-3.json and so on.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + ".json";
    std::string why = SaveTools::exportTo(Stores::game(), path);
    if (why.empty()) file = path;
    return why;
}

// Looks at the files' write times, not at the stamps in their names, so a .json file copied into
// the folder counts too. A folder that is missing or cannot be read gives an empty text.
std::string GameSession::newestExport() const {
    std::error_code ec;
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime{};
    for (std::filesystem::directory_iterator it(exportFolder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        auto t = it->last_write_time(ec);
        // The first file is taken whatever its time; after that only a strictly newer one replaces
        // it, so of two equal times the one met first stays.
        if (newest.empty() || t > newestTime) {
            newest = it->path();
            newestTime = t;
        }
    }
    return newest.string();
}

// Checks the file completely, then backs up, then replaces, so a bad file or a failed backup
// returns before any value is exchanged. An empty text means the import was done.
std::string GameSession::importGame(const std::string& file) {
    auto checked = SaveTools::checkExportFile(file);
    if (!checked.ok()) return checked.error + "; nothing was changed";
    std::vector<std::string> unreadable;
    if (fileGame_) {
        Stores::commitAll();
        std::string why = backups_->takeFromStore(*fileGame_, "before-import");
        if (!why.empty()) return "could not back up the current save first: " + why + "; nothing was changed";
        // Gathered before the replacement and handed to it along with the new values. In a game
        // held in memory the list stays empty.
        unreadable = fileGame_->unreadableKeys();
    }
    SaveTools::replaceValues(Stores::game(), checked.values, unreadable);
    // Commits at once, so the imported values do not have to wait for the engine's next commit.
    Stores::commitAll();
    Log::write("imported " + std::to_string(checked.values.size()) + " saved values from \"" + file + "\"");
    // The imported game starts the way a saved game does, through the loading
    // scene, at the start of the next frame (the scene now showing runs no more).
    engine_->tasks().post([] { LoadingSceneController::LoadScene(LoadingSceneController::defaultScene); });
    return "";
}

// Without a save folder there is nothing to keep, and the empty text lets the new game go ahead
// just as a successful backup does. Waiting changes are committed before the backup is taken.
std::string GameSession::backupBeforeNewGame() {
    if (!fileGame_ || !backups_) return "";
    Stores::commitAll();
    std::string name;
    std::string why = backups_->takeFromStore(*fileGame_, "before-new-game", &name);
    if (why.empty()) Log::write("the saved game before the new game is kept as backup " + name);
    return why;
}

// Gives an empty text both for a game held in memory and for a folder that has no backup yet.
std::string GameSession::latestBackup() const {
    auto latest = backups_ ? backups_->latest() : std::nullopt;
    return latest ? SaveTools::localTimeText(*latest) : std::string();
}

// One frame: the engine runs first, so the backup schedule and the notices see what the frame has
// done. The schedule goes by the real clock, while the notices go by the device's clock, the one
// handOver in quit uses too.
void GameSession::step(float dt) {
    engine_->step(dt);
    // The game is told once that it has the focus, after its first step, so the scene has had a
    // frame before the call arrives.
    if (!startFocusSent_) {
        startFocusSent_ = true;
        engine_->setApplicationFocus(true);
    }
    if (schedule_) schedule_->tick(RealClock::coarseNow());
    if (notifications_) notifications_->poll(Device::current().now());
}

void GameSession::setFocus(bool hasFocus) {
    // The engine hears of the change first, so notices that the game plans on losing the focus are
    // already there when flush is called.
    engine_->setApplicationFocus(hasFocus);
    // Leaving the game commits everything, the notices' plans included.
    if (!hasFocus && notifications_) notifications_->flush();
}

void GameSession::commitAll() {
    Stores::commitAll();
    if (analytics_) analytics_->flushEvents();
}

// An error counts only while changes are still waiting in that store; once they have been written,
// an earlier failure is no longer reported. The game store is asked first, and the first reason
// found is returned.
std::string GameSession::savingProblem() const {
    for (const auto* store : {gameStore_.get(), plainStore_.get()}) {
        if (store && store->pendingChanges() > 0) {
            if (std::string why = store->commitError(); !why.empty()) return why;
        }
    }
    return {};
}

void GameSession::quit() {
    // The destructor calls quit again, so the flag keeps the engine from quitting twice and the
    // notices from being handed over twice.
    if (quit_) return;
    quit_ = true;
    engine_->quit();
    if (notifications_) {
        // Comes after the engine's quit, so notices planned while the game closes are handed over
        // as well.
        const int timers = notifications_->handOver(Device::current().now());
        if (timers > 0) Log::write("notifications: " + std::to_string(timers) + " handed to the user manager");
    }
}

GameSession::~GameSession() {
    quit();
    // The HTTP worker stops first: it hands its answers to the engine's queue.
    if (engine_) engine_->services().remove<HttpClient>();
    http_.reset();
    // The uploader's worker hands its reports to the engine's task queue: it stops
    // before the engine goes (the event store stays until the engine's last events).
    if (analytics_) analytics_->stopUploads();
    engine_.reset();
    notifications_.reset();
    analytics_.reset();
    // Saves what the engine's last events changed, while the stores are still installed.
    Stores::commitAll();
    schedule_.reset();  // a backup being written finishes first
    // Last of all, since the steps above may still reach the stores through Stores. The stores
    // themselves are destroyed after this body, with the members.
    Stores::install(nullptr, nullptr);
}

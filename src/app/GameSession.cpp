#include "app/GameSession.hpp"

#include <stdexcept>

#include <cstdlib>

#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/store/MemoryStore.hpp"
#include "app/SaveBackups.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/store/SaveLock.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/store/Stores.hpp"
#include "scenes/SceneRegistry.hpp"

namespace {

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

SaveOpenError::Cause causeOf(SqliteStore::Problem problem) {
    switch (problem) {
        case SqliteStore::Problem::Refused: return SaveOpenError::Cause::Refused;
        case SqliteStore::Problem::KeyMissing: return SaveOpenError::Cause::KeyMissing;
        default: return SaveOpenError::Cause::Unreadable;
    }
}

}  // namespace

void GameSession::openSaves(const Options& options) {
    auto folder = SaveFolder::prepare(options.saveDir);
    if (!folder.ok()) throw SaveOpenError(SaveOpenError::Cause::Folder, options.saveDir, folder.error);
    saveFolder_ = folder.path.string();
    auto locked = SaveLock::acquire(folder.path);
    if (!locked.lock) throw SaveOpenError(SaveOpenError::Cause::InUse, saveFolder_, locked.error);
    lock_ = std::move(locked.lock);
    backups_ = std::make_unique<SaveBackups>(folder.path);

    DesktopStores opened = openDesktopStores(folder.path);
    if (!opened.ok() && opened.problem == SqliteStore::Problem::KeyMissing && options.startNewGame) {
        std::string name;
        std::string error = backups_->moveIntoBackup("before-new-game", &name);
        if (!error.empty()) throw SaveOpenError(SaveOpenError::Cause::Backup, saveFolder_, error);
        const std::string notice = "A new game was started. The old saved game and its key are kept in " +
                                   (backups_->folder() / name).string() + ".";
        notices_.push_back(notice);
        opened = openDesktopStores(folder.path);
    }
    if (!opened.ok()) {
        std::string message = "The saved game in " + saveFolder_ + " cannot be used: " + opened.error;
        if (opened.problem != SqliteStore::Problem::KeyMissing) message += ". Nothing was changed.";
        throw SaveOpenError(causeOf(opened.problem), saveFolder_, message);
    }
    for (auto& m : opened.messages) notices_.push_back(std::move(m));
    fileGame_ = opened.game.get();

    // A backup at every start, before the first frame can change anything. A
    // store with damaged values, or one whose game values will meet the
    // new-game set-up (hasStarted unreadable), gets a backup of its own that
    // the rolling start backups do not push out; without it the game does not start.
    const auto& damaged = fileGame_->unreadableKeys();
    const bool newGameOverValues = !fileGame_->has("hasStarted") && !fileGame_->all().empty();
    if (!damaged.empty() || newGameOverValues) {
        std::string name;
        std::string error = backups_->takeFromStore(*fileGame_, damaged.empty() ? "before-new-game" : "damaged", &name);
        if (!error.empty()) {
            throw SaveOpenError(SaveOpenError::Cause::Backup, saveFolder_,
                                "The saved game in " + saveFolder_ + " has damaged values, and the backup that must "
                                "come first failed: " + error + ". Nothing was changed.");
        }
        std::string notice;
        if (!damaged.empty()) {
            notice = std::to_string(damaged.size()) + (damaged.size() == 1 ? " saved value" : " saved values") +
                     " could not be read and count as absent: " + joined(damaged) + ". ";
        }
        notice += "The saved game as it was is kept in " + (backups_->folder() / name).string() +
                  "; `rocket-colony save restore " + name + "` brings it back.";
        notices_.push_back(notice);
    } else if (!fileGame_->all().empty()) {
        std::string error = backups_->takeFromStore(*fileGame_, "start");
        if (!error.empty()) Log::write("warning: the start backup of the saved game failed: " + error);
    }
    schedule_ = std::make_unique<BackupSchedule>(*backups_, *fileGame_);
    gameStore_ = std::move(opened.game);
    plainStore_ = std::move(opened.plain);
}

GameSession::GameSession(const Options& options) {
    if (!options.saveDir.empty() || options.useDefaultSaveDir) {
        openSaves(options);
    } else {
        gameStore_ = std::make_unique<MemoryStore>();
        plainStore_ = std::make_unique<MemoryStore>();
    }
    for (const auto& n : notices_) Log::write(n);
    Stores::install(gameStore_.get(), plainStore_.get());

    engine_ = std::make_unique<Engine>();
    // The offline ad network plays the part of the ad-mediation service, set up from assets/ads.json.
    DemoAdNetwork::current().configure(
        DemoAdNetwork::Settings::fromAsset(AssetFile::load("ads.json"), "demoNetwork"));
    if (!saveFolder_.empty()) {
        // Analytics events go to the save folder's event store (and to a collector when one is set).
        const AssetFile settings = AssetFile::load("analytics.json");
        DesktopAnalytics::Settings as;
        as.upload.url = settings.text("collectorUrl");
        if (const char* url = std::getenv("RC_EVENT_COLLECTOR_URL"); url && *url) as.upload.url = url;
        const int batch = settings.integer("batchSize");
        if (batch < 1) throw AssetError("assets/analytics.json: key 'batchSize': expected a whole number of 1 or more");
        as.upload.batchSize = static_cast<std::size_t>(batch);
        as.crashReports = settings.boolean("crashReports");
        analytics_ = std::make_unique<DesktopAnalytics>(saveFolder_, as, EventUploader::postToEngine());
        for (const auto& m : analytics_->messages()) {
            Log::write(m);
            notices_.push_back(m);
        }
    }
    engine_->setCommitHook([] { Stores::commitAll(); });
    SceneRegistry::registerAll(engine_->scenes());
    engine_->scenes().loadScene(SceneRegistry::firstScene());
}

void GameSession::step(float dt) {
    engine_->step(dt);
    if (!startFocusSent_) {
        startFocusSent_ = true;
        engine_->setApplicationFocus(true);
    }
    if (schedule_) schedule_->tick();
}

std::string GameSession::savingProblem() const {
    for (const auto* store : {gameStore_.get(), plainStore_.get()}) {
        if (store && store->pendingChanges() > 0) {
            if (std::string why = store->commitError(); !why.empty()) return why;
        }
    }
    return {};
}

void GameSession::quit() {
    if (quit_) return;
    quit_ = true;
    engine_->quit();
}

GameSession::~GameSession() {
    quit();
    engine_.reset();
    analytics_.reset();
    Stores::commitAll();
    schedule_.reset();  // a backup being written finishes first
    Stores::install(nullptr, nullptr);
}

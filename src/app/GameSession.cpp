#include "app/GameSession.hpp"

#include <stdexcept>

#include <cstdlib>

#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/DesktopAnalytics.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/store/MemoryStore.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/store/Stores.hpp"
#include "scenes/SceneRegistry.hpp"

GameSession::GameSession(const Options& options) {
    if (!options.saveDir.empty() || options.useDefaultSaveDir) {
        auto folder = SaveFolder::prepare(options.saveDir);
        if (!folder.ok()) throw std::runtime_error(folder.error);
        saveFolder_ = folder.path.string();
        DesktopStores opened = openDesktopStores(folder.path);
        gameStore_ = std::move(opened.game);
        plainStore_ = std::move(opened.plain);
        notices_ = opened.messages;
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
    Stores::install(nullptr, nullptr);
}

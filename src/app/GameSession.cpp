#include "app/GameSession.hpp"

#include <stdexcept>

#include "platform/engine/Log.hpp"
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
    engine_->setCommitHook([] { Stores::commitAll(); });
    SceneRegistry::registerAll(engine_->scenes());
    engine_->scenes().loadScene(SceneRegistry::firstScene());
}

void GameSession::quit() {
    if (quit_) return;
    quit_ = true;
    engine_->quit();
}

GameSession::~GameSession() {
    quit();
    engine_.reset();
    Stores::commitAll();
    Stores::install(nullptr, nullptr);
}

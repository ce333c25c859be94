/*
 * Builds a chain in which the attribution, social-network and game-analytics services all record
 * through one shared OfflineAnalytics, which is handed the event store and the uploader. Either of
 * those two may be null, so the code here tests them before use, while the recorder and the three
 * services exist from construction on. The consent methods steer the recorder's keep-for-upload
 * flag together with the uploader's pause state.
 */
#include "platform/demo/DesktopAnalytics.hpp"

#include <exception>

#include "platform/demo/EventStore.hpp"
#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/demo/OfflineAttribution.hpp"
#include "platform/demo/OfflineCrashReporter.hpp"
#include "platform/demo/OfflineGameAnalytics.hpp"
#include "platform/demo/OfflineSocialNetwork.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/Attribution.hpp"
#include "platform/engine/ServiceRegistry.hpp"
#include "platform/sdk/GameAnalytics.hpp"
#include "platform/sdk/SocialNetwork.hpp"

DesktopAnalytics::DesktopAnalytics(const std::filesystem::path& saveFolder, Settings settings,
                                   EventUploader::Poster toMainThread) {
    auto tell = [this](std::string message) {
        Log::write(message);
        messages_.push_back(std::move(message));
    };

    if (!saveFolder.empty()) {
        auto opened = EventStore::open(saveFolder / EventStore::kFileName);
        // These go straight into messages_, as tell would log them a second time.
        for (auto& notice : opened.notices) messages_.push_back(std::move(notice));  // already logged
        store_ = std::move(opened.store);
        if (!store_) tell("warning: " + opened.error + "; analytics events are not kept this time");
    }

    // The uploader is built on *store_, so a store that is absent or did not open rules out
    // uploads even with a URL set.
    if (store_ && !settings.upload.url.empty()) {
        try {
            // A copy is changed, so startPaused holds whatever the given settings say.
            EventUploader::Config upload = settings.upload;
            upload.startPaused = true;  // until the player's analytics consent is known
            uploader_ = std::make_unique<EventUploader>(*store_, upload, std::move(toMainThread));
        } catch (const std::exception& e) {
            tell(std::string("warning: analytics uploads are off: ") + e.what());
        }
    }

    // The recorder comes before the three services, which are built on a reference to it.
    recorder_ = std::make_unique<OfflineAnalytics>(store_.get(), uploader_.get());
    attribution_ = std::make_unique<OfflineAttribution>(*recorder_);
    social_ = std::make_unique<OfflineSocialNetwork>(*recorder_);
    gameAnalytics_ = std::make_unique<OfflineGameAnalytics>(*recorder_);

    if (settings.crashReports && !saveFolder.empty()) {
        crashReporter_ = std::make_unique<OfflineCrashReporter>(saveFolder);
        try {
            crashReporter_->start();
        } catch (const std::exception& e) {
            tell(std::string("warning: crash reports are off: ") + e.what());
            // An empty pointer is how crashReporter() tells callers that reporting is off.
            crashReporter_.reset();
        }
    }
}

// Members go in reverse order of declaration, which would leave the uploader alive until after the
// recorder and the services; the reset ends it first.
DesktopAnalytics::~DesktopAnalytics() {
    // The uploader stops before the store it reads goes.
    uploader_.reset();
}

void DesktopAnalytics::analyticsConsentGiven() {
    recorder_->setKeepForUpload(true);
    // The paused() test makes a repeated consent harmless: it neither resumes nor logs again.
    if (uploader_ && uploader_->paused()) {
        uploader_->resume();
        Log::write("analytics consent given: events are uploaded");
    }
}

void DesktopAnalytics::analyticsConsentPending() {
    // The flag stays on while the question is open, so events recorded meanwhile can still go out
    // after a yes.
    recorder_->setKeepForUpload(true);
    if (uploader_ && !uploader_->paused()) {
        uploader_->pause();
        Log::write("analytics consent asked again: events wait for the answer");
    }
}

void DesktopAnalytics::analyticsConsentRefused() {
    // Keeping ends and the uploader pauses before the deletion, so both hold even when
    // deletePending throws.
    recorder_->setKeepForUpload(false);
    if (uploader_) uploader_->pause();
    if (!store_) return;
    try {
        const std::size_t deleted = store_->deletePending();
        Log::write("analytics consent refused: nothing is uploaded; " + std::to_string(deleted) +
                   " waiting events deleted");
    } catch (const std::exception& e) {
        Log::write(std::string("warning: analytics consent refused, but the waiting events could not be deleted: ") +
                   e.what());
    }
}

void DesktopAnalytics::flushEvents() { recorder_->flush(); }

void DesktopAnalytics::stopUploads() {
    if (uploader_) uploader_->stop();
}

void DesktopAnalytics::putInto(ServiceRegistry& services) {
    services.put<Attribution>(*attribution_).put<SocialNetwork>(*social_).put<GameAnalytics>(*gameAnalytics_);
    services.put<AnalyticsConsent>(*this);
}

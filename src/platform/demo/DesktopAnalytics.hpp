#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/demo/EventUploader.hpp"
#include "platform/sdk/AnalyticsConsent.hpp"

class EventStore;
class OfflineAnalytics;
class OfflineAttribution;
class OfflineSocialNetwork;
class OfflineGameAnalytics;
class OfflineCrashReporter;
class ServiceRegistry;

// The desktop game's analytics, set up in one go from the save folder:
// the event store "<save folder>/events.db", its uploader (when a collector URL
// is configured), the offline attribution, social-network and game-analytics
// services recording there, and the crash reporter writing crash-*.txt in the
// same folder (started by construction). With an empty save folder nothing is
// kept on disk: the services record into the event journal only and no crash
// reporter runs. putInto() hands the services to a run's registry.
//
// It is also where the player's analytics consent is heard: uploads wait for it.
// Events are stored from the start; they go out once consent is given (or is not
// needed), and a refusal deletes those waiting and keeps no more for upload.
//
// Never fails: when the store cannot be opened events only reach the journal,
// and a bad upload setting turns uploads off; messages() says so (each is also
// written to the debug log).
class DesktopAnalytics : public AnalyticsConsent {
public:
    struct Settings {
        EventUploader::Config upload;  // no URL by default: nothing leaves the machine
        bool crashReports = true;
    };

    DesktopAnalytics(const std::filesystem::path& saveFolder, Settings settings,
                     EventUploader::Poster toMainThread = {});
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    EventStore* store() const { return store_.get(); }
    EventUploader* uploader() const { return uploader_.get(); }
    OfflineAttribution& attribution() const { return *attribution_; }
    OfflineSocialNetwork& socialNetwork() const { return *social_; }
    OfflineGameAnalytics& gameAnalytics() const { return *gameAnalytics_; }
    OfflineCrashReporter* crashReporter() const { return crashReporter_.get(); }  // null when off

    // Puts the attribution, social-network and game-analytics services in.
    void putInto(ServiceRegistry& services);

    void analyticsConsentGiven() override;
    void analyticsConsentPending() override;
    void analyticsConsentRefused() override;

    // Writes the events kept in memory to events.db; the game calls it with
    // each commit of the saved game. Never throws (a failure is logged).
    void flushEvents();

    // Stops uploading for good, before the engine that receives the uploader's
    // reports goes away.
    void stopUploads();

private:
    std::vector<std::string> messages_;
    std::unique_ptr<EventStore> store_;
    std::unique_ptr<EventUploader> uploader_;
    std::unique_ptr<OfflineAnalytics> recorder_;
    std::unique_ptr<OfflineAttribution> attribution_;
    std::unique_ptr<OfflineSocialNetwork> social_;
    std::unique_ptr<OfflineGameAnalytics> gameAnalytics_;
    std::unique_ptr<OfflineCrashReporter> crashReporter_;
};

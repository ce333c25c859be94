/*
 * Forwards progression events straight to the shared recorder, whether or not initialize() was
 * called; only a reference is kept, so the recorder must outlive this object.
 */
#include "platform/demo/OfflineGameAnalytics.hpp"

#include "platform/demo/OfflineAnalytics.hpp"
#include "platform/values/TextFormat.hpp"

OfflineGameAnalytics::OfflineGameAnalytics(OfflineAnalytics& recorder, std::string sinkName)
    : recorder_(recorder), sinkName_(std::move(sinkName)) {}

void OfflineGameAnalytics::newProgressionEvent(ProgressionStatus status, const std::string& progression) {
    recorder_.record(sinkName_, std::string(progressionStatusName(status)) + ":" + progression, {});
}

// A score of 0 is still sent: the overload, not the value, decides whether the parameter exists.
void OfflineGameAnalytics::newProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
    recorder_.record(sinkName_, std::string(progressionStatusName(status)) + ":" + progression,
                     EventParams{{"score", TextFormat::toString(score)}});
}

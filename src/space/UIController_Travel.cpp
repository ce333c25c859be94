/*
 * Shows how far the rocket has flown and how far the next destination is. Opening the scene fixes
 * the bar's goal, the first unvisited colony, while launch only reveals the panel. Each frame
 * after lift-off, update turns the controller's metres into texts through textsFor and copies them
 * to whichever labels are set. The name and remaining distance follow the metres flown, so they
 * can move past the colony the bar measures.
 */
#include "space/UIController_Travel.hpp"

#include "launch/GameController.hpp"
#include "launch/RocketController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Label.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/ColonyTable.hpp"
#include "state/DataController.hpp"
#include "state/OtherUtilities.hpp"
#include "ui/Bar.hpp"

namespace {

void setAll(std::vector<GameObject*>& list, bool active) {
    for (GameObject* o : list) {
        if (o) o->setActive(active);
    }
}

// Whole kilometres with thousands separators (12,345), never a shortened form.
std::string wholeKm(const Decimal& km) {
    // A negative distance is shown as 0.
    const Decimal whole = km < Decimal(0) ? Decimal(0) : km;
    return TextFormat::groupedN0(whole.toLongLong());
}

}  // namespace

std::array<int64_t, 5> UIController_Travel::thresholds() {
    const RocketController* r = RocketController::Instance;
    if (!r) return {0, 0, 0, 0, 0};
    return r->destinationKMs();
}

// The row is found by pointer distance, so the returned colony must lie in the same table that
// all() spans.
size_t UIController_Travel::firstUnvisited() {
    const auto colonies = ColonyTable::all();
    const ColonyRow* next = ColonyTable::firstUnvisited();
    return next ? static_cast<size_t>(next - colonies.data()) : colonies.size() - 1;
}

void UIController_Travel::start() {
    if (distancePanel) distancePanel->setActive(false);
    setAll(destinationIcons, false);
    setAll(distanceBarIcons, false);
    currentDestination = firstUnvisited();
    const size_t i = currentDestination;
    // Read once here: with no rocket controller yet, the total stays 0 and so does the bar.
    totalDestinationDistance = Decimal(static_cast<long long>(thresholds()[i]));
    if (i < destinationIcons.size() && destinationIcons[i]) destinationIcons[i]->setActive(true);
    if (i < distanceBarIcons.size() && distanceBarIcons[i]) distanceBarIcons[i]->setActive(true);
}

void UIController_Travel::launch() {
    if (distancePanel) distancePanel->setActive(true);
}

// With a first threshold of 400 km and 150,000 m flown, the texts read "250Km to" the first
// colony; a total of 400 gives a bar fraction of 0.375.
UIController_Travel::Texts UIController_Travel::textsFor(const Decimal& D, const std::array<int64_t, 5>& thresholds,
                                                          const Decimal& totalKm) {
    Texts t;
    const Decimal thousand(1000);
    t.travelled = OtherUtilities::addCommaToValue(D) + (D < Decimal(10000) ? " metres" : "m");
    const Decimal km = D / thousand;
    // A total of 0 would divide by zero, so the fraction keeps its default of 0.
    if (totalKm > Decimal(0)) t.barFraction = (km / totalKm).toFloat();
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const Decimal threshold(static_cast<long long>(thresholds[i]));
        // Reaching a threshold exactly counts as passed, and the next one is named.
        if (Decimal(static_cast<long long>(thresholds[i] * 1000)) > D) {
            t.nextName = i < ColonyTable::all().size() ? std::string(ColonyTable::all()[i].shortName) : "???";
            t.nextDistance = wholeKm(threshold - km) + "Km to";
            return t;
        }
    }
    // Past the last threshold the label shows the kilometres flown, not those left.
    t.nextName = "???";
    t.nextDistance = wholeKm(km) + "Km";
    return t;
}

void UIController_Travel::update(float) {
    const RocketController* r = RocketController::Instance;
    if (!r || !r->hasLaunched || !GameController::Instance) return;
    const Decimal& metres = GameController::Instance->currentDistance;
    // The thresholds are part of the key because the rocket controller is asked for them afresh
    // each frame.
    const Made made{metres.bits(), totalDestinationDistance.bits(), thresholds()};
    if (made_ != made) {
        texts_ = textsFor(metres, made.thresholds, totalDestinationDistance);
        made_ = made;
    }
    const Texts& t = texts_;
    if (travelledDistanceLabel) travelledDistanceLabel->text = t.travelled;
    if (distanceBar) distanceBar->currentPercentage = t.barFraction;
    if (nextDestinationNameLabel) nextDestinationNameLabel->text = t.nextName;
    if (nextDestinationDistanceLabel) nextDestinationDistanceLabel->text = t.nextDistance;
}

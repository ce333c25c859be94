/*
 * Pays collections into DataController and plays the icon flight that goes with them. The collect
 * and release methods credit first and then call show inside a try block, so a missing channel or
 * start point costs only the animation and leaves a log line. Icon counts and amounts are
 * separate: for cash the icons are decoration, for gems their number is what is paid.
 */
#include "space/CashCollectController.hpp"

#include <exception>
#include <stdexcept>

#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/CoordinateUtilities.hpp"
#include "state/DataController.hpp"

void CashCollectController::creditCash(double amount) { DataController::cash = DataController::cash + amount; }

void CashCollectController::creditGems(int count) {
    // Gems are paid in treats: 3 gems add 3 * 5 = 15 to hardCurrency.
    DataController::hardCurrency = DataController::hardCurrency + count * treatsPerGem;
}

// For gems the amount is ignored and the icon count decides; with the default cashFXcount of 10 a
// gem collection pays 50 treats.
void CashCollectController::credit(CollectionType type, double amount, int icons) {
    if (type == CollectionType::Gem) creditGems(icons);
    else creditCash(amount);
}

void CashCollectController::show(int channel, Vec2 from, CollectionType type, int icons) {
    // Throws instead of returning quietly so that the callers' catch blocks can log the reason;
    // the credit has been made by then.
    if (channel < 0 || static_cast<size_t>(channel) >= cec.size() || cec[static_cast<size_t>(channel)] == nullptr) {
        throw std::out_of_range("no collect effect on channel " + TextFormat::toString(channel));
    }
    const auto i = static_cast<size_t>(channel);
    if (i < startPoints.size()) startPoints[i] = from;
    // A channel without an end point sends its icons to the origin.
    const Vec2 to = i < endPoints.size() ? endPoints[i] : Vec2{};
    cec[i]->play(type, icons, from, to);
}

Vec2 CashCollectController::screenPositionOf(const GameObject* sourceObject) const {
    const Camera* cam = Camera::main();
    // Without a source object or a main camera the flight starts from the origin; the payment does
    // not depend on it.
    if (!sourceObject || !cam) return {};
    return canvas ? CoordinateUtilities::worldPositionToScreenPosition(*sourceObject, *canvas, *cam)
                  : Canvas::viewportToCanvasPoint(cam->worldToViewportPoint(sourceObject->transform().position()));
}

void CashCollectController::releaseCash(const GameObject* sourceObject, double amount, int icons) {
    totalEarning = amount;
    creditCash(amount);
    try {
        // The last channel is the default; with no channels at all this gives -1, which show
        // rejects.
        show(static_cast<int>(cec.size()) - 1, screenPositionOf(sourceObject), CollectionType::Cash, icons);
    } catch (const std::exception& e) {
        Log::write(std::string("CashCollectController log : the icons could not fly (the amount is credited): ") +
                   e.what());
    }
}

void CashCollectController::collectFromWorldObjectPosition(const GameObject* sourceObject, double amount,
                                                           int pointIndex, CollectionType collectionType) {
    totalEarning = amount;
    credit(collectionType, amount, cashFXcount);
    try {
        show(pointIndex, screenPositionOf(sourceObject), collectionType, cashFXcount);
    } catch (const std::exception& e) {
        Log::write(std::string("CashCollectController log : the icons could not fly (the amount is credited): ") +
                   e.what());
    }
}

void CashCollectController::collectFromPredefinedPosition(int predefinedStartPointIndex, double amount,
                                                          int toEndPointIndex, CollectionType collectionType) {
    totalEarning = amount;
    credit(collectionType, amount, cashFXcount);
    try {
        if (predefinedStartPointIndex < 0 ||
            static_cast<size_t>(predefinedStartPointIndex) >= predefinedStartingPoints.size()) {
            // Thrown inside the try block, so it ends up in the log after the credit is done.
            throw std::out_of_range("no predefined start point " + TextFormat::toString(predefinedStartPointIndex));
        }
        show(toEndPointIndex, predefinedStartingPoints[static_cast<size_t>(predefinedStartPointIndex)], collectionType,
             cashFXcount);
    } catch (const std::exception& e) {
        Log::write(std::string("CashCollectController log : the icons could not fly (the amount is credited): ") +
                   e.what());
    }
}

void CashCollectController::releaseGems(int count) {
    creditGems(count);
    try {
        // Starts from whatever channel 1 holds as its start point; show then writes the same value
        // back.
        show(1, startPoints.size() > 1 ? startPoints[1] : Vec2{}, CollectionType::Gem, count);
    } catch (const std::exception& e) {
        Log::write(std::string("CashCollectController log : the gems could not fly (the treats are credited): ") +
                   e.what());
    }
}

int CashCollectController::iconsPlayed(int channel) const {
    if (channel < 0 || static_cast<size_t>(channel) >= cec.size() || !cec[static_cast<size_t>(channel)]) return 0;
    return cec[static_cast<size_t>(channel)]->played();
}

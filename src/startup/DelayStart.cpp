/*
 * Adds up frame time and switches on each listed object once its own delay has passed. An entry
 * that throws is logged, and the loop goes on with the next one.
 */
#include "startup/DelayStart.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"

void DelayStart::update(float dt) {
    DT += dt;
    for (size_t i = 0; i < items.size(); ++i) {
        try {
            GameObject* item = items[i];
            if (item == nullptr) throw std::runtime_error("item " + std::to_string(i) + " is not set");
            if (i >= startTime.size()) throw std::out_of_range("item " + std::to_string(i) + " has no start time");
            // The test is strict: a delay of 2 fires on the first frame with DT above 2.
            if (startTime[i] < DT && !item->activeSelf()) item->setActive(true);
        } catch (const std::exception& e) {
            Log::write(std::string("Error : ") + e.what());
        }
    }
}

/*
 * Fills a scrolling list with daily reward entries and moves the view to the right place.
 * populateDailyRewardEntries removes its earlier entries, makes new ones through addItem and
 * starts up to two timers. update counts these down, first sending the view to its start position
 * and later centring it on the chosen item. items maps numbers to entries for focusing, while
 * dayEntries_ remembers which objects the next filling must destroy.
 */
#include "economy/ScrollViewController.hpp"

#include <string>

#include "economy/ListItem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/CenterOnChild.hpp"
#include "platform/ui/Grid.hpp"
#include "platform/ui/ScrollBar.hpp"
#include "platform/ui/ScrollView.hpp"
#include "state/ReferenceDataController.hpp"

void ScrollViewController::populateDailyRewardEntries(int highlightItemIndex) {
    // The map is searched by object because dayEntries_ holds no item numbers. Its pointers are
    // erased before destroy, so items keeps none to a destroyed day.
    for (GameObject* old : dayEntries_) {
        for (auto it = items.begin(); it != items.end();) {
            it = it->second == old ? items.erase(it) : std::next(it);
        }
        destroy(old);
    }
    dayEntries_.clear();
    // Item numbers start again, so that item d is day d.
    if (items.empty()) nextItemID = 0;

    const ReferenceDataController* reference = ReferenceDataController::getInstance();
    if (reference == nullptr) {
        Log::write("Daily rewards: no reward table in the scene");
        return;
    }
    const int count = static_cast<int>(reference->rewards.size());
    for (int i = 0; i < count; ++i) {
        const auto row = reference->rewards.find(i);
        if (row == reference->rewards.end()) continue;  // the table is checked at load: days run 0, 1, 2, ...
        GameObject* entry = addItem(0);
        // The template and grid stay the same for each day, so the remaining days would fail too.
        if (entry == nullptr) return;
        dayEntries_.push_back(entry);
        if (ListItem* item = entry->getComponent<ListItem>()) {
            // With today as 3, days 0 to 3 get true for the first flag and only day 3 gets it for
            // the second.
            item->populateDailyRewardValues(i, row->second, highlightItemIndex >= i, highlightItemIndex == i);
        }
        entry->setName(entry->name() + std::to_string(i));
    }
    refreshGrid();
    initialScrollTopDT = 0.1f;
    if (highlightItemIndex >= centreFromDay) focusItem(highlightItemIndex, highlightDelay);
}

GameObject* ScrollViewController::addItem(int templateIndex) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(entryTemplates.size()) || grid == nullptr) {
        Log::write("ScrollViewController: no entry template " + std::to_string(templateIndex));
        return nullptr;
    }
    GameObject& entry = instantiate(entryTemplates[static_cast<size_t>(templateIndex)], &grid->gameObject());
    items[nextItemID++] = &entry;
    return &entry;
}

// A delay of zero or less also cancels a focus still waiting, since it overwrites focusDelayDT. An
// unknown key leaves the waiting one as it was.
bool ScrollViewController::focusItem(int key, float delay) {
    if (items.find(key) == items.end()) return false;
    itemToFocus = key;
    focusDelayDT = delay;
    if (delay <= 0) centreOn(key);
    return true;
}

// dayEntries_ still lists a removed day, so the next filling destroys its object.
bool ScrollViewController::removeItem(int key) { return items.erase(key) > 0; }

void ScrollViewController::refreshGrid() {
    if (grid != nullptr) grid->reposition();
}

std::vector<GameObject*> ScrollViewController::getAllGridItems() const {
    std::vector<GameObject*> out;
    if (grid == nullptr) return out;
    for (GameObject* child : grid->gameObject().children()) {
        if (!child->isDestroyed()) out.push_back(child);
    }
    return out;
}

// Looks the item up again, because it may have been removed or destroyed during the delay.
void ScrollViewController::centreOn(int key) {
    const auto it = items.find(key);
    if (it == items.end() || it->second == nullptr || it->second->isDestroyed()) return;
    if (coc != nullptr) {
        coc->centerOn(*it->second);
    } else if (scrollView != nullptr) {
        scrollView->setOffset(scrollView->offsetCentering(*it->second));
    }
}

// The start position is handled before the focus, so a long frame that ends both timers still
// finishes centred on the item.
void ScrollViewController::update(float dt) {
    if (initialScrollTopDT > 0) {
        initialScrollTopDT -= dt;
        if (initialScrollTopDT <= 0) {
            if (scrollBar != nullptr) scrollBar->setValue(0.001f);
            else if (scrollView != nullptr) scrollView->setNormalizedPosition(0.001f);
        }
    }
    if (focusDelayDT > 0) {
        focusDelayDT -= dt;
        if (focusDelayDT <= 0) centreOn(itemToFocus);
    }
}

#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Prefab.hpp"

class CenterOnChild;
class GameObject;
class Grid;
class ScrollBar;
class ScrollView;

// The scrolling list of the daily reward screen: builds one entry per day from
// the reward table, brings the view to the top and, from a later day on,
// glides it to today's entry.
class ScrollViewController : public Component {
public:
    Grid* grid = nullptr;                // the entries' layout; entries are made under it
    std::vector<Prefab> entryTemplates;  // entry 0: a day of the list
    std::map<int, GameObject*> items;    // by item number
    int nextItemID = 0;
    CenterOnChild* coc = nullptr;
    ScrollBar* scrollBar = nullptr;
    ScrollView* scrollView = nullptr;
    float focusDelayDT = 0;
    float highlightDelay = 0.5f;
    int itemToFocus = 0;
    float initialScrollTopDT = 0;
    int centreFromDay = 9;  // days after 8 open centred on today

    // Fills the list with every day of the reward table; highlightItemIndex is today.
    // Entries of an earlier filling go first, so the list never shows a day twice.
    void populateDailyRewardEntries(int highlightItemIndex);
    // A copy of template `templateIndex` under the grid, stored under the next item number.
    GameObject* addItem(int templateIndex);
    // Centres the view on item `key` after `delay` seconds (at once for none); false when there is no such item.
    bool focusItem(int key, float delay);
    // Forgets item `key` (its object stays); false when there was none.
    bool removeItem(int key);
    void refreshGrid();
    std::vector<GameObject*> getAllGridItems() const;

    void update(float dt) override;

private:
    void centreOn(int key);
    std::vector<GameObject*> dayEntries_;  // made by the last filling
};

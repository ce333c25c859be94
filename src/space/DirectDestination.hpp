#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"

class Label;
class Sprite;

// The colony screen's destination picker: steps through the destinations
// visited so far and travels to the one shown (not to the scene already active).
class DirectDestination : public Component {
public:
    std::vector<std::string> destinationNames;  // by destination
    std::vector<std::string> targetSceneNames;  // by destination
    Label* destinationNameLabel = nullptr;
    int maxDestination = 0;
    int currentDisplayingDestination = 0;
    GameObject* contents = nullptr;
    GameObject* previousButton = nullptr;
    GameObject* nextButton = nullptr;
    Sprite* destinationBG = nullptr;
    Color originalColor{1, 1, 1, 1};
    Color disableColor{0.5f, 0.5f, 0.5f, 1};

    void initialiseDestinationGroup();
    void previousOnClick();
    void nextOnClick();
    void gotoDestinationOnClick();
    void refreshDirectButtons();
    bool isDisplayingSameScene() const;

    // The farthest destination visited, or -1 before space was reached.
    static int farthestVisited();
};

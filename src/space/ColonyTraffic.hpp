#pragma once

// What the colony traffic pays when it lands: the share of a day's income of
// the scene's colony, shown as a floating text above the payer and flown to the
// cash display by the cash pick-up (which credits it at once).
#include <string>

#include "platform/engine/Vec.hpp"

class GameObject;

namespace colony_traffic {

// Income per day of the scene's colony (0 outside a colony scene).
double dailyIncome();

// The floating text "$" + amount one unit above the payer, then the collection on channel 0;
// nothing at all for an amount of 0 (a colony with no module yet).
void pay(const GameObject& payer, double amount);

// Where to show a floating text meant for `at` so that all of it stays inside the main
// camera's view at the canvas's portrait shape: moved in from a side edge only as far as
// it needs (a text near the edge would be cut off there).
Vec3 keepInView(Vec3 at, const std::string& text, float fontSize);

}  // namespace colony_traffic

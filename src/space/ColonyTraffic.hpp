#pragma once

// What the colony traffic pays when it lands: the share of a day's income of
// the scene's colony, shown as a floating text above the payer and flown to the
// cash display by the cash pick-up (which credits it at once).
class GameObject;

namespace colony_traffic {

// Income per day of the scene's colony (0 outside a colony scene).
double dailyIncome();

// The floating text "$" + amount one unit above the payer, then the collection on channel 0.
void pay(const GameObject& payer, double amount);

}  // namespace colony_traffic

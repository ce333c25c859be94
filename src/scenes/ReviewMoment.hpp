#pragma once

class GameObject;

// The store-review moment's controller on a scene's controllers, told the scene's stage and
// whether the launch scene's rocket is in flight.
void addReviewMoment(GameObject& controllers);

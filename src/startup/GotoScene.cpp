/*
 * Hands fixed scene names to LoadingSceneController::directLoad, which leaves the visited flags
 * and the stored loading target as they were.
 */
#include "startup/GotoScene.hpp"

#include "startup/LoadingSceneController.hpp"

void GotoScene::goSS() { LoadingSceneController::directLoad("SpaceStation"); }
void GotoScene::goMoon() { LoadingSceneController::directLoad("MoonColony"); }
void GotoScene::goMars() { LoadingSceneController::directLoad("MarsColony"); }
void GotoScene::goPluto() { LoadingSceneController::directLoad("PlutoBase"); }
void GotoScene::goAlpha() { LoadingSceneController::directLoad("AlphaPlanet"); }

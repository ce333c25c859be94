#pragma once

class GameObject;
class Scene;
class SpaceSceneController;
class SpaceUIController;

// The ground battle of "AlphaPlanet" from assets/alpha.json: the walkable strip,
// the posts, both sides' spawners and units, the alien buildings and their
// fires, the share-destroyed display and the game-finish panel. The colony
// scene calls it once its own screen is built.
namespace AlphaBattle {
void build(Scene& scene, GameObject& canvas, SpaceUIController& ui, SpaceSceneController& ss);
}

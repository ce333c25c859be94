#pragma once

class Scene;

// The Pluto station's defence, from assets/pluto.json: the enemy ships' spawner
// and kinds, the turrets and their projectiles, and the trigger system that
// lets the shots hit. Part of the "PlutoBase" colony scene.
struct PlutoDefence {
    static void build(Scene& scene);
};

/*
 * Creates a world text object per show call, then raises, fades and finally destroys it in update,
 * which works from the list of live texts that show fills.
 */
#include "launch/FloatingTextManager.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/VisualText.hpp"

void FloatingTextManager::show(const std::string& text, Vec3 position, const std::string& key) {
    Style style = defaultStyle;
    if (auto found = styles.find(key); found != styles.end()) {
        style = found->second;
    } else if (reportedKeys_.insert(key).second) {
        Log::write("FloatingTextManager: no style '" + key + "'; the default style is used");
    }

    GameObject& object = gameObject().scene().createObject("FloatingText");
    object.transform().localPosition = position;
    VisualText& visual = object.addComponent<VisualText>();
    visual.text = text;
    visual.fontSize = style.fontSize;
    visual.color = style.color;
    visual.layer = layer;
    // The style is stored by value, so later edits to the styles map leave texts already on screen
    // unchanged.
    live_.push_back({&object, &visual, style, 0.0f});
    shown_.push_back({text, position, key});
}

void FloatingTextManager::update(float dt) {
    for (Live& t : live_) {
        t.age += dt;
        t.object->transform().localPosition.y += t.style.riseSpeed * dt;
        // Fades out over the last third of its time.
        const float left = t.style.lifetime - t.age;
        const float fadeTime = t.style.lifetime / 3.0f;
        // With a lifetime of 1.5 the fade lasts 0.5, so at age 1.25 alpha is 0.5; a zero lifetime
        // gives 0 instead of dividing by zero.
        const float alpha = fadeTime > 0.0f ? std::clamp(left / fadeTime, 0.0f, 1.0f) : 0.0f;
        t.visual->color.a = t.style.color.a * alpha;
        if (t.age >= t.style.lifetime) destroy(t.object);
    }
    // Must use the same test as the destroy call above, or the next frame would touch a destroyed
    // object.
    std::erase_if(live_, [](const Live& t) { return t.age >= t.style.lifetime; });
}

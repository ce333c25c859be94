#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Color.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Vec.hpp"

class VisualText;

// Shows short texts in the world that rise from a point and fade away, each in
// a named style (colour, size, how fast it rises, how long it stays).
class FloatingTextManager : public Component {
public:
    struct Style {
        Color color{1, 1, 1, 1};
        float fontSize = 56;     // canvas units
        float riseSpeed = 0.6f;  // world units per second
        float lifetime = 1.5f;   // seconds
    };

    std::map<std::string, Style> styles;
    Style defaultStyle;  // for a key without a style of its own
    int layer = 100;     // drawn above the scenery

    // A text shown by show(), for tests and the debug tools.
    struct Shown {
        std::string text;
        Vec3 position;
        std::string key;
    };

    // Shows `text` at the world position in the style named `key`; an unknown key
    // is reported once and the default style used.
    void show(const std::string& text, Vec3 position, const std::string& key);

    // Every text shown so far, oldest first.
    const std::vector<Shown>& shown() const { return shown_; }
    // The texts on screen now.
    size_t liveCount() const { return live_.size(); }

    void update(float dt) override;

private:
    struct Live {
        GameObject* object;
        VisualText* visual;
        Style style;
        float age;
    };

    std::vector<Live> live_;
    std::vector<Shown> shown_;
    std::set<std::string> reportedKeys_;
};

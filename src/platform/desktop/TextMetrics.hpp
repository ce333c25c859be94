#pragma once

#include <memory>

#include "platform/ui/LayoutCheck.hpp"

class Button;
class Scene;

// The window's fonts without a window: measures texts as the renderer draws them,
// for the layout check of a headless run. Without the fonts nothing measures
// (every text has no size, so none is checked).
class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    TextLayout::Measure measure();
    // The layout check of the scene as it stands, in a 540 x 960 window.
    LayoutCheck check(const Scene& scene, const Button* focus);

private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

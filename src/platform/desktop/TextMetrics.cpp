/*
 * Measures texts through a TextCache that has no renderer. The function measure() returns points
 * into this object and must not outlive it.
 */
#include "platform/desktop/TextMetrics.hpp"

#include "platform/desktop/SdlRuntime.hpp"
#include "platform/desktop/TextCache.hpp"

struct TextMetrics::Fonts {
    // Declared before the cache, so it starts first and stops last.
    SdlRuntime sdl{0};
    TextCache cache{nullptr};
};

TextMetrics::TextMetrics() : fonts_(std::make_unique<Fonts>()) {}
TextMetrics::~TextMetrics() = default;

TextLayout::Measure TextMetrics::measure() {
    TextCache* cache = &fonts_->cache;
    return [cache](std::string_view text, int px, bool bold) { return cache->measure(text, px, bold); };
}

LayoutCheck TextMetrics::check(const Scene& scene, const Button* focus) { return LayoutCheck(scene, measure(), focus); }

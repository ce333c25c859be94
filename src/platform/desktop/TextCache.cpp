/*
 * Renders lines of text with SDL_ttf and draws them in the wanted colour. get() finds or makes a
 * line, and draw() takes that line back and reaches its entry through byTexture_, so a line's
 * white texture is listed there from get() until release(). For a colour other than opaque white,
 * draw() prefers a copy that tinted() has already coloured and otherwise modulates the white
 * texture. endFrame() advances the frame count that ages the lines and decides when a tint is
 * worth making, so it has to run once per frame.
 */
#include "platform/desktop/TextCache.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/desktop/FontLocator.hpp"
#include "platform/desktop/Painter.hpp"
#include "platform/engine/Log.hpp"

namespace {

// Counts a texture and its pixel copy together at 8 bytes per pixel, so about 3.1 million pixels
// of text fill it.
constexpr size_t kBudgetBytes = 24u * 1024u * 1024u;
constexpr uint64_t kKeepFrames = 90;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, Painter* painter) : renderer_(renderer), painter_(painter) {
    regularPath_ = FontLocator::find("DejaVu Sans", false);
    boldPath_ = FontLocator::find("DejaVu Sans", true);
    // A missing bold file only costs the weight. A missing regular file turns text off even if a
    // bold one was found, since available() looks at the regular path alone.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) Log::write("Window: no font found (install fonts-dejavu-core); texts are not drawn");
}

// The textures belong to the renderer and the fonts to SDL_ttf, so the cache has to go before
// SDL_DestroyRenderer and TTF_Quit.
TextCache::~TextCache() {
    for (auto& [k, e] : entries_) release(e);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

void TextCache::release(Entry& e) {
    // Unlisted before the texture is destroyed: a later texture may get the same address and would
    // otherwise find this dead entry.
    if (e.line.texture != nullptr) byTexture_.erase(e.line.texture);
    SDL_DestroyTexture(e.line.texture);
    for (const Entry::Tint& t : e.tinted) {
        SDL_DestroyTexture(t.texture);
        SDL_FreeSurface(t.pixels);
    }
    e.tinted.clear();
    if (e.white != nullptr) SDL_FreeSurface(e.white);
    e.white = nullptr;
}

const TextCache::Entry::Tint* TextCache::tinted(const Line& line, SDL_Color c) {
    const auto found = byTexture_.find(line.texture);
    if (found == byTexture_.end() || found->second->white == nullptr) return nullptr;
    Entry& e = *found->second;
    const uint32_t key = static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
    for (const Entry::Tint& t : e.tinted) {
        if (t.colour == key) return &t;
    }
    // A line shown for one frame only (a count running up) or in many colours (a
    // label fading in and out) is tinted while copied.
    if (e.made == frame_ || e.tinted.size() >= 4) return nullptr;
    // The copy has a fixed layout, so the shifts below hold whatever format the glyphs came in.
    // The white surface stays as it is, as the source for further colours.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(e.white, SDL_PIXELFORMAT_ARGB8888, 0);
    if (copy == nullptr) return nullptr;
    SDL_LockSurface(copy);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(copy->pixels) + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const uint32_t p = row[x];
            // Multiplies two bytes and rounds back to 0..255: 255 by 255 gives 255, and 128 by 128
            // gives 64.
            auto times = [](uint32_t v, uint32_t f) { return (v * f + 127) / 255; };
            row[x] = times(p >> 24, c.a) << 24 | times((p >> 16) & 0xFF, c.r) << 16 | times((p >> 8) & 0xFF, c.g) << 8 |
                     times(p & 0xFF, c.b);
        }
    }
    SDL_UnlockSurface(copy);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, copy);
    if (texture == nullptr) {
        SDL_FreeSurface(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.tinted.push_back({key, texture, copy});
    const size_t bytes = static_cast<size_t>(line.width) * static_cast<size_t>(line.height) * 8u;  // texture and pixels
    e.bytes += bytes;
    bytes_ += bytes;
    // Points into the vector, so it holds only until another tint is added to this line or the
    // line is released.
    return &e.tinted.back();
}

TTF_Font* TextCache::font(int pixelSize, bool bold, int outline) {
    const FontKey k{pixelSize, bold, outline};
    if (auto it = fonts_.find(k); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (f == nullptr) {
        // A font that fails to open is not stored, so the next call tries it again; only the log
        // entry is limited to one.
        if (!warned_) Log::write(std::string("Window: cannot open the font: ") + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // The outline is a setting of the font object itself, which is why each outline width has a
    // font of its own in the map.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[k] = f;
    return f;
}

// Size 24, bold, outline 2 and the text Hi give "24b2|Hi". The text comes last, so a '|' inside it
// cannot make two different requests share a key.
std::string TextCache::key(std::string_view text, int pixelSize, bool bold, int outline) {
    std::string k;
    k.reserve(text.size() + 16);
    k += std::to_string(pixelSize);
    k += bold ? 'b' : 'r';
    k += std::to_string(outline);
    k += '|';
    k += text;
    return k;
}

const TextCache::Line* TextCache::get(std::string_view text, int pixelSize, bool bold, int outline) {
    if (text.empty() || !available()) return nullptr;
    // Clamped before the key is built, so sizes 2 and 4 end up at the same entry.
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, 16);
    const std::string k = key(text, pixelSize, bold, outline);
    if (auto it = entries_.find(k); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture is a line that failed earlier. It is remembered, so the
        // failure is not repeated each frame, and it is tried again only after endFrame() has
        // dropped it.
        return it->second.line.texture ? &it->second.line : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    e.made = frame_;
    if (TTF_Font* f = font(pixelSize, bold, outline)) {
        const std::string s(text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface != nullptr) {
            e.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            e.line.width = surface->w;
            e.line.height = surface->h;
            e.line.outline = outline;
            e.line.id = nextId_++;
            e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 8u;
            e.white = surface;
            if (e.line.texture) SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    bytes_ += e.bytes;
    auto [it, inserted] = entries_.emplace(k, std::move(e));
    // The pointer stays good while the map grows, because unordered_map does not move its
    // elements; only erasing the entry ends it.
    if (it->second.line.texture != nullptr) byTexture_[it->second.line.texture] = &it->second;
    return it->second.line.texture ? &it->second.line : nullptr;
}

Vec2 TextCache::measure(std::string_view text, int pixelSize, bool bold) {
    if (text.empty() || !available()) return {0, 0};
    pixelSize = std::clamp(pixelSize, 4, 512);
    // Labels measure their lines every frame: the sizes are kept.
    std::string k = key(text, pixelSize, bold, 0);
    if (auto it = measured_.find(k); it != measured_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold, 0);
    if (f == nullptr) return {0, 0};
    int w = 0, h = 0;
    const std::string s(text);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    const Vec2 size{static_cast<float>(w), static_cast<float>(h)};
    // Emptied as a whole at 4096 sizes; labels still in use are simply measured once more.
    if (measured_.size() >= 4096) measured_.clear();
    measured_.emplace(std::move(k), size);
    return size;
}

void TextCache::draw(const Line& line, float x, float y, float scale, Color color) {
    if (line.texture == nullptr || color.a <= 0 || scale <= 0) return;
    const SDL_Color c = toSdl(color);
    if (c.a == 0) return;
    // Opaque white takes the modulated path too: a texture keeps the last modulation set on it, so
    // an earlier colour has to be overwritten with 255s.
    const Entry::Tint* tint = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 ? nullptr : tinted(line, c);
    SDL_Texture* texture = tint != nullptr ? tint->texture : line.texture;
    const SDL_Surface* shown = tint != nullptr ? tint->pixels : nullptr;
    if (tint == nullptr) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (const auto found = byTexture_.find(texture); found != byTexture_.end()) shown = found->second->white;
    }
    // The pixels for the painter's own copy: 32-bit rows as SDL made them.
    Painter::Image image;
    if (shown != nullptr && shown->format->BytesPerPixel == 4 && shown->pitch % 4 == 0 && !SDL_MUSTLOCK(shown)) {
        image = {static_cast<const uint32_t*>(shown->pixels), shown->w, shown->h, shown->pitch / 4,
                 shown->format->format};
    }
    // The line's number fills the upper 32 bits and the colour the lower ones, so the same text in
    // another colour counts as other content.
    const uint64_t content = line.id << 32 ^ (static_cast<uint64_t>(c.r) << 24 | static_cast<uint64_t>(c.g) << 16 |
                                              static_cast<uint64_t>(c.b) << 8 | c.a);
    if (std::fabs(scale - 1) < 1e-3f) {
        // At its own size: a copy to whole pixels.
        const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), line.width, line.height};
        if (painter_ != nullptr)
            painter_->copy(texture, nullptr, &dst, content, image);
        else
            SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        return;
    }
    const SDL_FRect dst{x, y, static_cast<float>(line.width) * scale, static_cast<float>(line.height) * scale};
    if (painter_ != nullptr)
        painter_->copy(texture, dst, content);
    else
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void TextCache::endFrame() {
    ++frame_;
    if (bytes_ <= kBudgetBytes && entries_.size() < 2048) return;
    std::vector<std::pair<uint64_t, std::string>> old;
    for (const auto& [k, e] : entries_) {
        // Lines used within the last 90 frames stay, even if the cache remains over its budget
        // because of them.
        if (frame_ - e.lastUsed > kKeepFrames) old.emplace_back(e.lastUsed, k);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [used, k] : old) {
        // Oldest first, down to three quarters of both limits (18 MB, under 1536 lines), so that
        // the next few new lines do not set off another round.
        if (bytes_ <= kBudgetBytes * 3 / 4 && entries_.size() < 1536) break;
        auto it = entries_.find(k);
        bytes_ -= it->second.bytes;
        release(it->second);
        entries_.erase(it);
    }
}

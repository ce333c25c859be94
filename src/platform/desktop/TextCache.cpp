#include "platform/desktop/TextCache.hpp"

#include <algorithm>
#include <vector>

#include "platform/desktop/FontLocator.hpp"
#include "platform/desktop/Painter.hpp"
#include "platform/engine/Log.hpp"

namespace {

constexpr size_t kBudgetBytes = 24u * 1024u * 1024u;
constexpr uint64_t kKeepFrames = 90;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    regularPath_ = FontLocator::find("DejaVu Sans", false);
    boldPath_ = FontLocator::find("DejaVu Sans", true);
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) Log::write("Window: no font found (install fonts-dejavu-core); texts are not drawn");
}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.line.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize, bool bold, int outline) {
    const FontKey k{pixelSize, bold, outline};
    if (auto it = fonts_.find(k); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (f == nullptr) {
        if (!warned_) Log::write(std::string("Window: cannot open the font: ") + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[k] = f;
    return f;
}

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
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::clamp(outline, 0, 16);
    const std::string k = key(text, pixelSize, bold, outline);
    if (auto it = entries_.find(k); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.line.texture ? &it->second.line : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize, bold, outline)) {
        const std::string s(text);
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (surface != nullptr) {
            e.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            e.line.width = surface->w;
            e.line.height = surface->h;
            e.line.outline = outline;
            e.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4u;
            SDL_FreeSurface(surface);
            if (e.line.texture) SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    bytes_ += e.bytes;
    auto [it, inserted] = entries_.emplace(k, e);
    return it->second.line.texture ? &it->second.line : nullptr;
}

Vec2 TextCache::measure(std::string_view text, int pixelSize, bool bold) {
    if (text.empty() || !available()) return {0, 0};
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* f = font(pixelSize, bold, 0);
    if (f == nullptr) return {0, 0};
    int w = 0, h = 0;
    const std::string s(text);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void TextCache::draw(const Line& line, float x, float y, float scale, Color color) {
    if (line.texture == nullptr || color.a <= 0 || scale <= 0) return;
    const SDL_Color c = toSdl(color);
    SDL_SetTextureColorMod(line.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line.texture, c.a);
    const SDL_FRect dst{x, y, static_cast<float>(line.width) * scale, static_cast<float>(line.height) * scale};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
}

void TextCache::endFrame() {
    ++frame_;
    if (bytes_ <= kBudgetBytes && entries_.size() < 2048) return;
    std::vector<std::pair<uint64_t, std::string>> old;
    for (const auto& [k, e] : entries_) {
        if (frame_ - e.lastUsed > kKeepFrames) old.emplace_back(e.lastUsed, k);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [used, k] : old) {
        if (bytes_ <= kBudgetBytes * 3 / 4 && entries_.size() < 1536) break;
        auto it = entries_.find(k);
        bytes_ -= it->second.bytes;
        SDL_DestroyTexture(it->second.line.texture);
        entries_.erase(it);
    }
}

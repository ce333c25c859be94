/*
 * Asks fontconfig for the best match to a family and weight, checks that the file exists, and
 * otherwise tries fixed DejaVu paths. Each call loads its own fontconfig configuration and frees
 * it before returning.
 */
#include "platform/desktop/FontLocator.hpp"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>

namespace {

std::string fromFontconfig(const std::string& family, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return "";
    std::string path;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Fontconfig requires both substitutions before FcFontMatch, which returns the nearest font,
    // possibly of another family.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
            // Copied because the string belongs to the match, destroyed below.
            path = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return path;
}

}  // namespace

std::string FontLocator::find(const std::string& family, bool bold) {
    std::string path = fromFontconfig(family, bold);
    std::error_code ec;
    // With ec, a failed file check gives false instead of throwing.
    if (!path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
    // A bold request can end with the regular file.
    const std::array<const char*, 2> fallbacks = {
        bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    for (const char* f : fallbacks) {
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return "";
}

/*
 * Copies one of three launch base looks, read and checked from looks.json, into the visual's own
 * fields.
 */
#include "platform/engine/VisualLaunchBase.hpp"

#include <algorithm>
#include <array>

#include "platform/engine/AssetLoader.hpp"

namespace {

struct BaseLook {
    float width, towerHeight;
    Color deck, structure, accent;
};
using BaseLooks = std::array<BaseLook, 3>;

// The three bases of assets/looks.json ("bases"), small first.
BaseLooks readBases(const AssetFile& f) {
    const nlohmann::json& list = f.raw("bases");
    if (!list.is_array() || list.size() != 3) f.fail("bases", "a list of the 3 launch bases, small first");
    BaseLooks looks{};
    for (size_t i = 0; i < looks.size(); ++i) {
        const std::string k = "bases." + std::to_string(i) + ".";
        BaseLook& b = looks[i];
        b.width = f.real(k + "width");
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // widths.
        if (!(b.width > 0)) f.fail(k + "width", "a width above 0");
        b.towerHeight = f.real(k + "towerHeight");
        if (!(b.towerHeight > 0)) f.fail(k + "towerHeight", "a height above 0");
        b.deck = f.color(k + "deck");
        b.structure = f.color(k + "structure");
        b.accent = f.color(k + "accent");
    }
    return looks;
}

}  // namespace

void VisualLaunchBase::applySize(int baseSize) {
    // The clamped size, not the argument, picks the entry: 0 becomes 1 and reads index 0, 7
    // becomes 3 and reads index 2. Without the clamp, 0 would turn into a huge index.
    size = std::clamp(baseSize, 1, 3);
    const BaseLook& b = AssetLoader::current().view<BaseLooks>("looks.json", readBases)[static_cast<size_t>(size - 1)];
    width = b.width;
    towerHeight = b.towerHeight;
    deck = b.deck;
    structure = b.structure;
    accent = b.accent;
}

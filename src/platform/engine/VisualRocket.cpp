/*
 * Reads the 30 rocket looks from looks.json, checks them and returns the one for a level.
 * readModels reports a wrong length, order or range through fail, and modelForLevel relies on
 * position matching level to index without a search. Window and nozzle colours are not read and
 * keep the defaults of Look.
 */
#include "platform/engine/VisualRocket.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/AssetLoader.hpp"

namespace {

// The 30 models of assets/looks.json ("rockets"), checked when first read.
std::vector<VisualRocket::Look> readModels(const AssetFile& f) {
    const nlohmann::json& list = f.raw("rockets");
    if (!list.is_array() || list.size() != 30) f.fail("rockets", "a list of the 30 rocket models, level 1 first");
    std::vector<VisualRocket::Look> models;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string k = "rockets." + std::to_string(i) + ".";
        // Entry i must carry level i + 1, so rockets.0 is level 1 and rockets.29 is level 30.
        if (f.integer(k + "level") != static_cast<int32_t>(i + 1)) f.fail(k + "level", std::to_string(i + 1));
        VisualRocket::Look look;
        look.stages = f.integer(k + "stages");
        if (look.stages < 1 || look.stages > 3) f.fail(k + "stages", "1, 2 or 3");
        look.boosters = f.integer(k + "boosters");
        if (look.boosters != 0 && look.boosters != 2) f.fail(k + "boosters", "0 or 2");
        look.windows = f.integer(k + "windows");
        if (look.windows < 0 || look.windows > 3) f.fail(k + "windows", "0 to 3");
        const std::string fin = f.text(k + "finShape");
        if (fin == "swept") look.finShape = VisualRocket::FinShape::Swept;
        else if (fin == "delta") look.finShape = VisualRocket::FinShape::Delta;
        else if (fin == "square") look.finShape = VisualRocket::FinShape::Square;
        else if (fin == "round") look.finShape = VisualRocket::FinShape::Round;
        else f.fail(k + "finShape", "swept, delta, square or round");
        look.centreFin = f.boolean(k + "centreFin");
        for (auto [name, value] : {std::pair{"bodyWidth", &look.bodyWidth}, std::pair{"bodyHeight", &look.bodyHeight},
                                   std::pair{"noseHeight", &look.noseHeight}, std::pair{"finSize", &look.finSize}}) {
            *value = f.real(k + name);
            // The negated test catches NaN as well as zero and negative sizes.
            if (!(*value > 0)) f.fail(k + name, "a size above 0");
        }
        look.body = f.color(k + "body");
        look.nose = f.color(k + "nose");
        look.fins = f.color(k + "fins");
        look.stripe = f.color(k + "stripe");
        models.push_back(look);
    }
    return models;
}

}  // namespace

VisualRocket::Look VisualRocket::modelForLevel(int level) {
    const auto& models = AssetLoader::current().view<std::vector<Look>>("looks.json", readModels);
    // Clamping before the cast keeps the index in 0 to 29: level 0 gives 0 and level 45 gives 29.
    // The caller gets a copy, so changing it leaves the loaded models as they were.
    return models[static_cast<size_t>(std::clamp(level, 1, 30) - 1)];
}

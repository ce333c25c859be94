#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "support/BehaviourFixture.hpp"

// One value of an asset file replaced by one the game cannot use.
struct BrokenAsset {
    const char* name;     // the case, as the test list shows it
    const char* pointer;  // JSON pointer to the value replaced
    nlohmann::json value;
    const char* key;  // what the error must name
};

// The run's asset loader hands the builders a file with the case's value broken:
// building must fail with an asset error naming the file and the key.
class BrokenAssetFixture : public BehaviourFixture, public ::testing::WithParamInterface<BrokenAsset> {
protected:
    BrokenAssetFixture() { engine->services().put<AssetLoader>(assets); }

    void expectAssetError(const std::string& file, const std::function<void(Scene&)>& build) {
        const BrokenAsset& c = GetParam();
        nlohmann::json doc = AssetLoader().file(file).json();
        doc[nlohmann::json::json_pointer(c.pointer)] = c.value;
        assets.put(file, doc.dump());
        try {
            build(scene());
            ADD_FAILURE() << "built with " << file << c.pointer << " = " << c.value.dump();
        } catch (const AssetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("assets/" + file), std::string::npos) << what;
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
        }
    }

    AssetLoader assets;
};

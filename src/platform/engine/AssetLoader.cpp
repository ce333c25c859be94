/*
 * Serves assets from maps and reads the disk on a miss. text() holds the raw contents, file()
 * parses what text() returns, and the header's cached views are built from either. A failed read
 * stores nothing, so the next call tries the disk again; after a failed parse the text stays and
 * is parsed again.
 */
#include "platform/engine/AssetLoader.hpp"

#include <fstream>
#include <sstream>

#include "platform/engine/Engine.hpp"

AssetLoader::AssetLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

const std::string& AssetLoader::text(const std::string& name) {
    auto it = texts_.find(name);
    if (it != texts_.end()) return it->second;
    const auto path = folder_ / name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError("assets/" + name + ": cannot be read (looked at " + path.string() + ")");
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw AssetError("assets/" + name + ": reading it failed (" + path.string() + ")");
    return texts_.emplace(name, buffer.str()).first->second;
}

const AssetFile& AssetLoader::file(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return *it->second;
    auto parsed = std::make_unique<AssetFile>(AssetFile::fromText(name, text(name)));
    // Parsing has finished before the map is touched, so a throw leaves no empty entry.
    return *files_.emplace(name, std::move(parsed)).first->second;
}

void AssetLoader::put(const std::string& name, std::string contents) {
    // Parsed results of the old text go first; references to them from file(), view() or
    // textView() end here.
    files_.erase(name);
    std::erase_if(views_, [&name](const View& v) { return v.name == name; });
    texts_[name] = std::move(contents);
}

AssetLoader& AssetLoader::current() {
    if (Engine::exists()) {
        if (AssetLoader* own = Engine::current().services().find<AssetLoader>()) return *own;
    }
    // One per folder: a test may point RC_ASSETS_DIR at a copy of its own.
    static std::map<std::filesystem::path, std::unique_ptr<AssetLoader>> loaders;
    auto& loader = loaders[AssetFile::folder()];
    if (!loader) loader = std::make_unique<AssetLoader>(AssetFile::folder());
    return *loader;
}

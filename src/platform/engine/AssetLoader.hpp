#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetFile.hpp"

// Reads the files of one assets folder, each once, and keeps them for the run:
// the JSON tuning and layout files (as AssetFile) and any other file as text
// (the reference tables in XML). The session puts its loader in the engine's
// services, so every scene builder reads the same files however often its scene
// is built; a test puts a loader of its own and hands a builder a broken file
// with put(), and the builder's error names the file and the key.
class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path folder = AssetFile::folder());

    const std::filesystem::path& folder() const { return folder_; }

    // assets/<name> as JSON; throws AssetError naming the file when it cannot be read or parsed.
    const AssetFile& file(const std::string& name);
    // assets/<name> as it stands; throws AssetError naming the file when it cannot be read.
    const std::string& text(const std::string& name);

    // What `read` makes of the JSON file `name` (a builder's typed view of its
    // file), made once per loader and kept with it.
    template <class T, class Read>
    const T& view(std::string_view name, Read read) {
        const void* type = &viewType<T>;
        for (const View& v : views_) {
            if (v.type == type && v.name == name) return *static_cast<const T*>(v.value.get());
        }
        const std::string fileName(name);
        auto value = std::make_shared<const T>(read(file(fileName)));
        views_.push_back(View{type, fileName, value});
        return *value;
    }

    // The same of any file as text (`read` gets the text; the reference tables).
    // A `read` that throws keeps nothing: the next call reads again.
    template <class T, class Read>
    const T& textView(std::string_view name, Read read) {
        const void* type = &textViewType<T>;
        for (const View& v : views_) {
            if (v.type == type && v.name == name) return *static_cast<const T*>(v.value.get());
        }
        const std::string fileName(name);
        auto value = std::make_shared<const T>(read(text(fileName)));
        views_.push_back(View{type, fileName, value});
        return *value;
    }

    // From now on `name` reads as `contents` (a test's own, or broken, file).
    void put(const std::string& name, std::string contents);

    // The engine's loader; without one put in (a unit test's bare engine, no
    // engine at all) a loader of the current assets folder kept for the process.
    static AssetLoader& current();

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, std::unique_ptr<AssetFile>> files_;
    // A handful, asked for by every widget a builder makes: a scan, no allocation.
    struct View {
        const void* type;  // &viewType<T>
        std::string name;
        std::shared_ptr<const void> value;
    };
    template <class T>
    static inline char viewType = 0;  // only its address is used (a variable, never merged with another)
    template <class T>
    static inline char textViewType = 0;
    std::vector<View> views_;
};

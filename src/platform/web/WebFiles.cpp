/*
 * Passes files between the page's script and Emscripten's file system. Downloads go out through a
 * temporary link; incoming files reach Module.rcFileArrived, which writes them and calls
 * rc_files_arrived with the path, and that calls the receiver held in arrivals.
 */
#include "platform/web/WebFiles.hpp"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void(const std::string&)> arrivals;

// clang-format off
EM_JS(int, rc_files_download, (const char* file), {
    const path = UTF8ToString(file);
    let bytes;
    try { bytes = FS.readFile(path); } catch (e) { return 0; }
    const url = URL.createObjectURL(new Blob([bytes], {type: "application/json"}));
    const link = document.createElement("a");
    link.href = url;
    link.download = path.split("/").pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return 1;
});

EM_JS(void, rc_files_pick, (), {
    if (Module.rcPickFile) Module.rcPickFile();
});

// The name becomes a single plain path part: "../my file.json" turns into "_my_file.json", and a
// name of dots alone into "import.json". A file of the same name is overwritten.
EM_JS(void, rc_files_listen, (const char* where), {
    const folder = UTF8ToString(where);
    // A file the player gives the page: written into the folder, then handed to the game.
    Module.rcFileArrived = async (file) => {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const name = file.name.replace(/[^A-Za-z0-9._-]/g, "_").replace(/^[.]+/, "") || "import.json";
        FS.mkdirTree(folder);
        const path = folder + "/" + name;
        FS.writeFile(path, bytes);
        const text = allocateUTF8(path);
        _rc_files_arrived(text);
        _free(text);
    };
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void rc_files_arrived(const char* path) {
    if (arrivals) arrivals(path);
}

bool WebFiles::download(const std::string& path) { return rc_files_download(path.c_str()) != 0; }

void WebFiles::pick() { rc_files_pick(); }

void WebFiles::onArrival(const std::string& folder, std::function<void(const std::string&)> arrived) {
    // The receiver is in place before the page can deliver a file to it; a later call replaces
    // both it and the folder.
    arrivals = std::move(arrived);
    rc_files_listen(folder.c_str());
}

/*
 * Links the game to emscripten's file system. One JavaScript function mounts the folder and fills
 * it from IndexedDB, the other copies it back, and both report through an exported C function
 * whose text is empty on success. persist and the completion callback share two flags, so requests
 * made during a copy are folded into one further copy.
 */
#include "platform/web/WebStorage.hpp"

#include <emscripten.h>

#include <utility>

#include "platform/engine/Log.hpp"

namespace {

std::function<void(const std::string&)> onMounted;
bool running = false;
bool again = false;
std::string failure;

// clang-format off
EM_JS(void, rc_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        const why = allocateUTF8("could not mount the browser's storage: " + e);
        _rc_storage_mounted(why);
        _free(why);
        return;
    }
    FS.syncfs(true, (e) => {
        const why = allocateUTF8(e ? "could not read the browser's storage: " + e : "");
        _rc_storage_mounted(why);
        _free(why);
    });
});

EM_JS(void, rc_storage_sync, (), {
    FS.syncfs(false, (e) => {
        const why = allocateUTF8(e ? String(e.message || e) : "");
        _rc_storage_synced(why);
        _free(why);
    });
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void rc_storage_mounted(const char* error) {
    // Moved out and cleared before the call, so the callback runs at most once per mount and may
    // itself call mount again.
    auto ready = std::move(onMounted);
    onMounted = nullptr;
    if (ready) ready(error);
}

extern "C" EMSCRIPTEN_KEEPALIVE void rc_storage_synced(const char* error) {
    running = false;
    const std::string why = error;
    // An error that repeats unchanged is logged once; a success in between clears it, so the next
    // one is logged again.
    if (why != failure && !why.empty())
        Log::write("the saved game could not be copied into the browser's storage: " + why);
    failure = why;
    if (again) {
        again = false;
        WebStorage::persist();
    }
}

void WebStorage::mount(const std::string& folder, std::function<void(const std::string&)> ready) {
    onMounted = std::move(ready);
    rc_storage_mount(folder.c_str());
}

void WebStorage::persist() {
    if (running) {
        again = true;
        return;
    }
    running = true;
    rc_storage_sync();
}

bool WebStorage::settled() { return !running && !again; }

std::string WebStorage::lastError() { return failure; }

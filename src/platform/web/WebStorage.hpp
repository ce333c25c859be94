#pragma once

#include <functional>
#include <string>

// The save folder of the page: a folder of the in-memory file system kept in the
// browser's IndexedDB (emscripten's IDBFS).
//
// The game writes its files (SQLite) into memory as on a disk; persist() copies
// the files that changed since into IndexedDB. One copy runs at a time: a persist()
// asked for while one runs starts another when it ends. What reaches IndexedDB is
// what a reload finds, so a tab closed or killed loses what was written after the
// last copy had finished (the game asks for one after each of its commits).
class WebStorage {
public:
    // Mounts `folder` and reads what IndexedDB holds into it; `ready` runs when it
    // has (with an error text, empty when the folder holds the kept files).
    static void mount(const std::string& folder, std::function<void(const std::string& error)> ready);
    // Copies the changed files into IndexedDB, now or when the copy running ends.
    static void persist();
    // Copies finished (none running, none asked for).
    static bool settled();
    // The last copy's error, empty when it worked.
    static std::string lastError();
};

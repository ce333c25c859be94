#pragma once

#include <string>

// What the player can do with the saved game from inside the game: see the
// latest backup, export it to a file, import one. The app puts the real
// one in the run's services; without one the save screen says so.
class SaveService {
public:
    virtual ~SaveService() = default;

    // The newest backup's time as date-time text; empty when there is none yet.
    virtual std::string latestBackup() const = 0;
    // Where exports are written; empty when this game is not saved to a folder.
    virtual std::string exportFolder() const = 0;
    // Writes an export there: "" with file set to its path, or why not.
    virtual std::string exportGame(std::string& file) = 0;
    // The newest export file in the export folder, or empty.
    virtual std::string newestExport() const = 0;
    // What the save screen says when newestExport() found none: empty for the
    // screen's own text (the export folder, and dropping a file onto the window);
    // a platform whose import asks for the file some other way says what applies.
    virtual std::string noExportHint() const { return {}; }
    // Checks the file completely, backs up the game, loads the file's values
    // and starts the game again from them: "" on success, or why not (then
    // nothing changed).
    virtual std::string importGame(const std::string& file) = 0;
    // Why progress is not being saved right now; empty while it is.
    virtual std::string savingProblem() const = 0;
    // Backs up the saved game as it is before something starts a new game over
    // it: "" when done (or when this game is not saved to a folder), else why not.
    virtual std::string backupBeforeNewGame() { return {}; }

    // The one in the running engine's services; nullptr when the run has none
    // (a test scene without saves).
    static SaveService* current();
};

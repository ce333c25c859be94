/*
 * Turns a failed opening of the save into dialog text: the error's own message is shown, a missing
 * key adds the offer of a new game, and a save in use changes just the title.
 */
#include "app/SaveProblemDialog.hpp"

#include <filesystem>

#include "app/GameSession.hpp"

SaveProblemDialog saveProblemDialog(const SaveOpenError& error) {
    SaveProblemDialog d;
    d.title = "Rocket Colony: the saved game cannot be opened";
    d.message = std::string(error.what());
    if (error.cause == SaveOpenError::Cause::KeyMissing) {
        d.offersNewGame = true;
        d.message += "\n\nStart a new game: the old saved game and its key are kept in " +
                     (std::filesystem::path(error.folder) / "backups").string() + ".";
    } else if (error.cause == SaveOpenError::Cause::InUse) {
        d.title = "Rocket Colony is already running";
    }
    return d;
}

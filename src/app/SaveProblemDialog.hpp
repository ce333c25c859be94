#pragma once

#include <string>

class SaveOpenError;

// What the window (or the page) says when the saved game cannot be opened: a title, the
// message (the folder and the cause), and whether it offers a new game (the
// key is missing) besides Quit.
struct SaveProblemDialog {
    std::string title;
    std::string message;
    bool offersNewGame = false;
};
SaveProblemDialog saveProblemDialog(const SaveOpenError& error);

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/KeyboardFocus.hpp"

class AssetFile;
class Button;
class Scene;

// What the keys and a game controller's buttons do, by name, the same for the
// window and the headless driver:
//  - Tab / Shift+Tab and the arrows (the pad's d-pad and stick: PadUp, PadDown,
//    PadLeft, PadRight) move the focus over the pressable buttons;
//  - Enter presses the focused button; Space (and the pad's A, PadA) presses it,
//    else the launch button; PadA with neither puts the focus on the first button;
//  - Escape (the pad's B, PadB) presses the topmost close or back button;
//  - the direct keys of assets/keys.json (U upgrades, R rockets, S store, D daily
//    rewards, C collect) press the first of their buttons that can be pressed.
class KeyCommands {
public:
    struct Shortcut {
        std::string key;     // "U"
        std::string action;  // "Upgrades", for the list on the settings screen
        std::vector<std::string> buttons;  // object names, the first pressable one wins
        std::string nameContains;          // or any pressable button whose name holds this
    };

    struct Outcome {
        enum class Kind {
            Moved,    // the focus moved (focused: where it is, nullptr when no button can take it)
            Pressed,  // a button was pressed
            Nothing,  // a known key that had nothing to do now (why says so)
            Unknown,  // not a key of ours
        };
        Kind kind = Kind::Unknown;
        Button* focused = nullptr;
        std::string why;
    };

    // With the direct keys of the run's assets, read when first needed (the
    // driver makes its KeyCommands before the game's engine and its loader).
    KeyCommands();
    explicit KeyCommands(std::vector<Shortcut> shortcuts);

    Outcome press(Scene& scene, std::string_view key);

    // With the main buttons of the run's assets (keys.json "mainButtons") once read.
    KeyboardFocus& focus() {
        shortcuts();
        return focus_;
    }
    const KeyboardFocus& focus() const {
        shortcuts();
        return focus_;
    }
    const std::vector<Shortcut>& shortcuts() const;

    // The direct keys of assets/keys.json (checked: a key of one letter, not taken twice).
    static std::vector<Shortcut> loadShortcuts(const AssetFile& file);
    // The buttons that take the focus when their screen opens (keys.json "mainButtons").
    static std::vector<std::string> loadMainButtons(const AssetFile& file);
    // Those of keys.json as the run's asset loader reads it.
    static const std::vector<Shortcut>& defaultShortcuts();
    // Every key name press() knows, for error messages and the driver's help.
    std::string keyNames() const;

private:
    Outcome pressShortcut(Scene& scene, const Shortcut& shortcut);

    mutable KeyboardFocus focus_;
    mutable std::vector<Shortcut> shortcuts_;
    mutable bool loaded_ = false;  // false: the run's direct keys, not read yet
};

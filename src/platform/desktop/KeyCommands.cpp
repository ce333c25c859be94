/*
 * Turns a key name into an action on the scene's buttons and reports the result as an Outcome.
 * press() tries the focus moves first, then the fixed keys, then the one-letter shortcuts, and the
 * first match decides. Shortcuts and main buttons come from keys.json on first use, through
 * shortcuts(), which press(), focus() and keyNames() all go through. The loaders check the file as
 * they read it, so that pressing can rely on one-letter, upper-case, unique keys.
 */
#include "platform/desktop/KeyCommands.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/desktop/DesktopInput.hpp"
#include "platform/engine/AssetFile.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UIInput.hpp"

namespace {

using Move = KeyboardFocus::Move;

struct NamedMove {
    std::string_view name;
    Move move;
};

// Names match exactly, case included. The pad's directions share the moves of the arrows, and
// keyNames() lists the entries in this order.
constexpr NamedMove kMoves[] = {{"Tab", Move::Next},       {"Shift+Tab", Move::Previous}, {"Up", Move::Up},
                                {"Down", Move::Down},      {"Left", Move::Left},          {"Right", Move::Right},
                                {"PadUp", Move::Up},       {"PadDown", Move::Down},       {"PadLeft", Move::Left},
                                {"PadRight", Move::Right}};

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The button may be nullptr: a move that finds nowhere to go is still reported as Moved.
KeyCommands::Outcome moved(Button* b) { return {KeyCommands::Outcome::Kind::Moved, b, ""}; }
KeyCommands::Outcome pressed() { return {KeyCommands::Outcome::Kind::Pressed, nullptr, ""}; }
KeyCommands::Outcome nothing(std::string why) { return {KeyCommands::Outcome::Kind::Nothing, nullptr, std::move(why)}; }

struct MainButtons {
    std::vector<std::string> names;
};

}  // namespace

KeyCommands::KeyCommands() = default;

std::vector<std::string> KeyCommands::loadMainButtons(const AssetFile& file) {
    if (!file.has("mainButtons")) return {};
    std::vector<std::string> names = file.texts("mainButtons");
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) file.fail("mainButtons." + std::to_string(i), "an object name");
    }
    return names;
}

// Counts as loaded from the start, so keys.json is not read and the focus gets no main buttons
// from it.
KeyCommands::KeyCommands(std::vector<Shortcut> shortcuts) : shortcuts_(std::move(shortcuts)), loaded_(true) {}

// Const for its callers, yet it fills the mutable members on the first call. The flag is set last,
// so if reading throws, the next call tries again.
const std::vector<KeyCommands::Shortcut>& KeyCommands::shortcuts() const {
    if (!loaded_) {
        shortcuts_ = defaultShortcuts();
        focus_.setMainButtons(
            AssetLoader::current()
                .view<MainButtons>("keys.json",
                                   [](const AssetFile& file) { return MainButtons{loadMainButtons(file)}; })
                .names);
        loaded_ = true;
    }
    return shortcuts_;
}

std::vector<KeyCommands::Shortcut> KeyCommands::loadShortcuts(const AssetFile& file) {
    std::vector<Shortcut> out;
    std::set<std::string> taken;
    const nlohmann::json& list = file.raw("shortcuts");
    if (!list.is_array()) file.fail("shortcuts", "a list of direct keys");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "shortcuts." + std::to_string(i);
        Shortcut s;
        s.key = file.text(at + ".key");
        // The lines below count on fail() not returning: they use the first character as a letter.
        if (s.key.size() != 1 || !std::isalpha(static_cast<unsigned char>(s.key[0])))
            file.fail(at + ".key", "one letter");
        s.key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s.key[0])));
        // Compared after the change to upper case, so "u" and "U" are the same key and the second
        // is refused.
        if (!taken.insert(s.key).second) file.fail(at + ".key", "a key no other shortcut takes");
        s.action = file.text(at + ".action");
        s.buttons = file.texts(at + ".buttons");
        if (file.has(at + ".nameContains")) s.nameContains = file.text(at + ".nameContains");
        // Either an exact name or a part of a name is enough; with neither, the shortcut could
        // never press anything.
        if (s.buttons.empty() && s.nameContains.empty()) file.fail(at + ".buttons", "at least one button name");
        out.push_back(std::move(s));
    }
    return out;
}

const std::vector<KeyCommands::Shortcut>& KeyCommands::defaultShortcuts() {
    return AssetLoader::current().view<std::vector<Shortcut>>("keys.json", loadShortcuts);
}

std::string KeyCommands::keyNames() const {
    std::string names;
    for (const NamedMove& m : kMoves) names += std::string(m.name) + ", ";
    names += "Enter, Space, Escape, PadA, PadB";
    for (const Shortcut& s : shortcuts()) names += ", " + s.key;
    return names;
}

KeyCommands::Outcome KeyCommands::pressShortcut(Scene& scene, const Shortcut& shortcut) {
    const std::vector<Button*> pressable = UIInput::pressableButtons(scene);
    // The shortcut's own order outranks the scene's: with buttons {"A", "B"} and B listed before A
    // among the pressable ones, A is still pressed. The first match settles it; if it refuses the
    // press, no other button is tried.
    for (const std::string& name : shortcut.buttons) {
        for (Button* b : pressable) {
            if (b->gameObject().name() == name) return b->press() ? pressed() : nothing(name + " did not take the press");
        }
    }
    // Reached only when none of the exact names is pressable. Case is ignored here, so "upgrade"
    // finds a button called "BtnUpgradeAll".
    if (!shortcut.nameContains.empty()) {
        const std::string word = lower(shortcut.nameContains);
        for (Button* b : pressable) {
            if (lower(b->gameObject().name()).find(word) != std::string::npos)
                return b->press() ? pressed() : nothing(b->gameObject().name() + " did not take the press");
        }
    }
    return nothing(shortcut.key + " (" + shortcut.action + "): nothing of that kind can be pressed now");
}

KeyCommands::Outcome KeyCommands::press(Scene& scene, std::string_view key) {
    // Called for its effect: the main buttons must be in focus_ before the first move uses it.
    shortcuts();  // the run's direct keys and main buttons
    for (const NamedMove& m : kMoves) {
        if (key == m.name) return moved(focus_.move(scene, m.move));
    }
    if (key == "Enter") {
        if (focus_.press(scene)) return pressed();
        return nothing("no button has the focus (Tab moves it onto one)");
    }
    if (key == "Space" || key == "PadA") {
        // The launch button is tried only when the focus had nothing to press, so one key press
        // never triggers both.
        if (focus_.press(scene) || DesktopInput::pressLaunchButton(scene)) return pressed();
        // A controller has no pointer: its first press finds a button to stand on.
        if (key == "PadA") {
            // This press only places the focus and returns Moved; the next PadA can then press
            // that button.
            if (Button* b = focus_.move(scene, Move::Next)) return moved(b);
            return nothing("no button can be pressed now");
        }
        return nothing("no button has the focus and the launch button cannot be pressed");
    }
    if (key == "Escape" || key == "PadB") {
        // The focus is dropped even when there turns out to be no button to close with.
        focus_.clear();
        if (DesktopInput::pressCloseButton(scene)) return pressed();
        return nothing("no close or back button to press");
    }
    if (key.size() == 1) {
        // Either case works: "u" becomes 'U'. Shortcuts given to the constructor are compared as
        // they are, so their keys must already be upper case.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
        for (const Shortcut& s : shortcuts()) {
            if (s.key[0] == letter) return pressShortcut(scene, s);
        }
    }
    // A single letter that no shortcut takes ends up here too.
    return {Outcome::Kind::Unknown, nullptr, "unknown key " + std::string(key) + " (" + keyNames() + ")"};
}

/*
 * Drives a run of the game from text lines: each line is split into words, looked up in a static
 * command table, handled against the running GameSession, and answered with one line. The
 * constructor seeds the random numbers, empties the event journal and puts a simulated clock into
 * the session's services before the session starts, so the clock moves only as commands move it.
 * Frames go through stepFrames, which advances that clock and then steps the session. execute
 * commits the stores after a handler answers "ok" and turns a failed commit into an error.
 * Refusals are strings beginning with "error: ", built mostly from the parsing and object lookup
 * helpers at the top. The same table supplies the help texts.
 */
#include "app/HeadlessDriver.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "launch/LaunchGauge.hpp"
#include "startup/LoadingSceneController.hpp"
#include "launch/RocketController.hpp"
#include "platform/demo/DemoAdNetwork.hpp"
#include "platform/demo/DemoStore.hpp"
#include "platform/demo/EventJournal.hpp"
#include "platform/demo/SimulatedDevice.hpp"
#include "platform/demo/SystemDevice.hpp"
#include "platform/desktop/SceneSnapshot.hpp"
#include "platform/engine/ObjectPath.hpp"
#include "platform/sdk/LocalNotifications.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Touchable.hpp"
#include "platform/ui/UIInput.hpp"
#include "platform/desktop/DesktopInput.hpp"
#include "ui/UIController_DoubleTap.hpp"
#include "ui/UIController_Console.hpp"
#include "platform/engine/Random.hpp"
#include "platform/store/Stores.hpp"
#include "platform/values/TextFormat.hpp"
#include "state/DataController.hpp"
#include "app/SaveBackups.hpp"
#include "app/SaveTools.hpp"
#include "ui/UIController_Save.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/values/DateTime.hpp"
#include "platform/values/TimeSpan.hpp"

#include "platform/desktop/TextMetrics.hpp"
#include "platform/store/SaveFolder.hpp"
#include "platform/ui/LayoutCheck.hpp"

namespace {

// Words are runs of anything but blanks and tabs; there is no quoting. The views point into the
// caller's line, so they are valid only as long as that text is. A line of blanks gives an empty
// vector.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks end the first inner loop at the end of the line with nothing left to
        // take; without this test they would add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The rest of the line after the first `n` words, blanks around it removed.
std::string_view restAfterWords(std::string_view line, int n) {
    // Uses the same separators as splitWords, so both count the same words. With n = 2, "set KEY
    // a  b " gives "a  b": blanks inside the rest are kept.
    size_t i = 0;
    for (int w = 0; w < n; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // When the line has no more than n words, i equals its size; substr accepts that and gives an
    // empty view, so callers see a missing argument as empty text.
    std::string_view rest = line.substr(i);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return rest;
}

// Answers are one line each: line breaks inside a value are written as \n.
std::string oneLine(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Only line breaks are rewritten. A backslash already in the text stays single, so the
        // answer is meant for reading and cannot be turned back into the exact text in every case.
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

// The prefix keeps a refusal from ever equalling "ok", the one answer after which execute commits
// and checks the saves.
std::string error(const std::string& what) { return "error: " + what; }

// The cap on one command's run, shared by frames and advance. At 1/30 s a frame it is about
// 333,333 seconds of game time. The error text of frames spells the number out, so change both
// together.
constexpr long long kMaxFrames = 10'000'000;

// Reads the whole text as one integer or gives nothing: "12x", "1.5", an empty text and a number
// outside Int's range are all refused.
template <class Int>
std::optional<Int> parseWhole(std::string_view s) {
    Int v{};
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first and "+5" reads
    // as 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number too large for Int shows up in ec; trailing text shows up as p stopping before the
    // end, as it does at the x of "12x".
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// Reads a finite decimal number, with or without an exponent ("0.5", "1e3"), and gives nothing for
// other text. The copy is needed because strtod wants a terminated string, which a view into the
// command line is not.
std::optional<double> parseReal(std::string_view s) {
    std::string text(s);
    // strtod would also take hexadecimal numbers, "inf" and "nan". Refusing their letters up front
    // leaves only decimal digits, signs, the point and the exponent's e.
    if (text.empty() || text.find_first_of("xXpPiInN") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so anything left over, as in "5s", makes
    // the whole text invalid.
    if (end != text.c_str() + text.size()) return std::nullopt;
    // An overflowing text comes back from strtod as an infinity. It is refused, except for the
    // narrow band just above the largest double that the next lines let through.
    if (!std::isfinite(v)) {
        // The 15-digit text of the largest double ("1.79769313486232E+308",
        // what `get` prints for it) lies just past it: read it as the largest.
        long double wide = std::strtold(text.c_str(), nullptr);
        // Reading again as long double tells the two cases apart where that type reaches further
        // than double: 1e309 is beyond the limit and refused, while 1.79769313486232E+308 equals
        // it and passes.
        if (std::fabs(wide) > 1.79769313486232e308L) return std::nullopt;
        // Only the sign is taken from the wide value, so the negative text becomes the lowest
        // double.
        v = std::copysign(std::numeric_limits<double>::max(), static_cast<double>(wide));
    }
    return v;
}

// The phrases follow "expects" in the messages of set, so each one must read on from there. A new
// ValueType needs its phrase here, or users are told just "a value".
const char* typeWords(ValueType t) {
    switch (t) {
        case ValueType::Int: return "a 32-bit integer";
        case ValueType::Float: return "a single-precision number";
        case ValueType::Double: return "a number";
        case ValueType::Decimal: return "a decimal number";
        case ValueType::Bool: return "true or false";
        case ValueType::Text: return "a text";
    }
    return "a value";
}

// The getter must match the key's declared type, which comes from its SavedKeyInfo and not from
// what the store holds. A text is returned as it is, line breaks included; the get command passes
// it through oneLine.
std::string valueText(const SavedKeyInfo& info) {
    auto& s = Stores::game();
    std::string key(info.key);
    switch (info.type) {
        case ValueType::Int: return TextFormat::toString(s.getInt(key));
        case ValueType::Float: return TextFormat::toString(s.getFloat(key));
        case ValueType::Double: return TextFormat::toString(s.getDouble(key));
        case ValueType::Decimal: return TextFormat::toString(s.getDecimal(key));
        case ValueType::Bool: return TextFormat::toString(s.getBool(key));
        case ValueType::Text: return s.getText(key);
    }
    return {};
}

// The JSON counterpart of valueText, used by prefs. Numbers and booleans keep their JSON type
// where that loses nothing; the other types go in as strings.
nlohmann::json valueJson(const SavedKeyInfo& info) {
    auto& s = Stores::game();
    std::string key(info.key);
    switch (info.type) {
        case ValueType::Int: return s.getInt(key);
        // The float's own shortest text, so 0.05 reads 0.05 and not 0.0500000007.
        case ValueType::Float: return std::strtod(TextFormat::toString(s.getFloat(key)).c_str(), nullptr);
        case ValueType::Double: return s.getDouble(key);
        // A JSON number is commonly read back as a double, which cannot hold every decimal
        // exactly.
        case ValueType::Decimal: return TextFormat::toString(s.getDecimal(key));  // exact, as text
        case ValueType::Bool: return s.getBool(key);
        // A text that is not valid UTF-8 cannot go into JSON as it is.
        case ValueType::Text: return SaveTools::escapeInvalidUtf8(s.getText(key));
    }
    return nullptr;
}

// Parses the text by the key's declared type and writes only after the parse succeeded, so a
// refused value leaves the store as it was. The caller has already found the key and cut the value
// out of the line.
std::string setValue(const SavedKeyInfo& info, std::string_view text) {
    auto& s = Stores::game();
    std::string key(info.key);
    // Captures by reference and is used only inside this call; it gives each type the same
    // message, naming the key, the expected form and the text received.
    auto wrong = [&] {
        return error(std::string(info.key) + " expects " + typeWords(info.type) + ", got '" + std::string(text) + "'");
    };
    switch (info.type) {
        case ValueType::Int: {
            // Parsing straight into 32 bits makes the range check part of the parse: 2147483647 is
            // accepted, 2147483648 is refused.
            auto v = parseWhole<int32_t>(text);
            if (!v) return wrong();
            s.setInt(key, *v);
            break;
        }
        case ValueType::Float: {
            auto v = parseReal(text);
            // The bound is the largest finite float. A double beyond it must not reach the cast
            // below, whose result is undefined for values outside float's range.
            if (!v || std::fabs(*v) > 3.4028234663852886e38) return wrong();
            s.setFloat(key, static_cast<float>(*v));
            break;
        }
        case ValueType::Double: {
            auto v = parseReal(text);
            if (!v) return wrong();
            s.setDouble(key, *v);
            break;
        }
        case ValueType::Decimal: {
            auto v = Decimal::parse(text);
            if (!v) return wrong();
            s.setDecimal(key, *v);
            break;
        }
        case ValueType::Bool: {
            // Just these two spellings of each value count; "1", "yes" or "TRUE" are refused.
            if (text == "true" || text == "True") s.setBool(key, true);
            else if (text == "false" || text == "False") s.setBool(key, false);
            else return wrong();
            break;
        }
        // Any text is valid here, the empty one included, so this case has no way to fail.
        case ValueType::Text: s.setText(key, std::string(text)); break;
    }
    // The result of the commit is not looked at here: execute commits again after "ok" and reports
    // a saving problem in the answer.
    Stores::commitAll();
    return "ok";
}

// Lists the full path of each match so the user can pick one and repeat the command with it, for
// example "play is ambiguous: menu/play, shop/play". The text has no "error: " prefix; callers add
// it.
std::string ambiguous(std::string_view path, const std::vector<GameObject*>& matches) {
    std::string list;
    for (const GameObject* o : matches) list += (list.empty() ? "" : ", ") + ObjectPath::of(*o);
    return std::string(path) + " is ambiguous: " + list;
}

// The one object a name or path stands for: the only match, or the only active one
// among several. Several active matches are an error that lists their paths; several
// inactive ones and no active one leave object null with inactiveOnly set.
struct Named {
    // Set only when error is empty and inactiveOnly is false, so callers must rule out both before
    // using it. Not owned: the object belongs to the scene.
    GameObject* object = nullptr;
    // Every object found, active or not. It is kept so that a caller which cannot work with
    // inactiveOnly can still list the candidates.
    std::vector<GameObject*> matches;
    // Kept apart from error because the callers differ: the active command answers "false" to it,
    // while label and the scroll commands make an ambiguity error of it.
    bool inactiveOnly = false;
    // The reason without the "error: " prefix; empty when the lookup did not fail.
    std::string error;
};

// Narrows the matches in steps: an invalid path and no match are errors, one match wins, and
// several are decided by which of them are active. Three matches with one active give that one;
// with two active the error lists just those two.
Named findNamed(const Scene& scene, std::string_view path) {
    Named named;
    // Checked before the search so that a mistyped path is reported as such and not as an object
    // that does not exist.
    if (!ObjectPath::valid(path)) {
        named.error = "'" + std::string(path) + "' is not an object name or a path of names such as levelUpUI/newRecord";
        return named;
    }
    named.matches = ObjectPath::findAll(scene, path);
    if (named.matches.empty()) {
        named.error = "no object named " + std::string(path);
        return named;
    }
    // A sole match is taken even when it is inactive; activity only matters for choosing among
    // several.
    if (named.matches.size() == 1) {
        named.object = named.matches.front();
        return named;
    }
    std::vector<GameObject*> active;
    // activeInHierarchy is asked and not the object's own flag alone, so an object under a
    // switched-off parent does not compete.
    for (GameObject* o : named.matches) {
        if (o->activeInHierarchy()) active.push_back(o);
    }
    if (active.size() == 1) named.object = active.front();
    else if (active.empty()) named.inactiveOnly = true;
    else named.error = ambiguous(path, active);
    return named;
}

// Returns null exactly when it has put a reason into why, so callers can test the pointer and
// report why. The view is owned by its object.
ScrollView* findScrollView(const Scene& scene, std::string_view name, std::string& why) {
    Named named = findNamed(scene, name);
    // With several inactive matches there is no object to ask for its component, so the case
    // becomes an ambiguity error listing all of them.
    if (!named.object && named.inactiveOnly) named.error = ambiguous(name, named.matches);
    if (!named.error.empty()) {
        why = named.error;
        return nullptr;
    }
    ScrollView* view = named.object->getComponent<ScrollView>();
    if (view == nullptr) why = std::string(name) + " is not a scroll view";
    return view;
}

// Three fixed decimals make answers easy to compare: a half reads "0.500". snprintf cuts the text
// at the buffer's size rather than writing past it.
std::string scrollPosition(const ScrollView& view) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(view.normalizedPosition()));
    return text;
}

// An empty text starts from the system device's present time, so such a run differs from one to
// the next; a given clock text makes the start repeatable. A text that does not parse throws from
// the driver's initialiser list, before a session exists.
DateTime startClock(const std::string& text) {
    if (text.empty()) return SystemDevice().now();
    std::string why;
    auto t = DateTime::parse(text, &why);
    if (!t) throw std::runtime_error("--clock: " + why);
    return *t;
}

}  // namespace

// Builds the run in a fixed order: the clock first, then the random seed and the journal, then the
// session that uses all three. An unreadable clock or unusable saves leave the constructor as an
// exception.
HeadlessDriver::HeadlessDriver(const Options& options)
    : device_(std::make_unique<SimulatedDevice>(startClock(options.clock))) {
    // Before the session is built, so that random numbers drawn while it starts already follow the
    // seed.
    Random::seed(options.seed);
    // Switched on before the session starts, so that events sent during the start and the first
    // frame can be read with the events command.
    EventJournal::setEnabled(true);
    EventJournal::clear();  // the events of this run only
    GameSession::Options so;
    so.saveDir = options.saveDir;
    so.useDefaultSaveDir = options.useDefaultSaveDir;
    so.startNewGame = options.startNewGame;
    so.start.skipIntro = options.skipIntro;
    so.start.console = options.console;
    // Copies the caller's service entries. The simulated device has to be put in after this
    // assignment, which would otherwise overwrite it.
    so.services = options.services;
    // The session does not own its services, so device_ must live longer than session_; the
    // destructor sees to that.
    so.services.put<Device>(*device_);
    session_ = std::make_unique<GameSession>(std::move(so));
    // One frame, so the first scene is up before the first command.
    stepFrames(1);
}

// The session goes first, explicitly, while the device it refers to and the other members still
// exist, whatever order the members are declared in.
HeadlessDriver::~HeadlessDriver() { session_.reset(); }

// Runs up to count frames and ends early once the engine is asked to quit, so a long run may stop
// short without an error. A count of 0 runs none.
void HeadlessDriver::stepFrames(long long count) {
    for (long long i = 0; i < count && !session_->engine().quitRequested(); ++i) {
        // The clock moves before the step, so the frame sees the time it stands for, and both move
        // by the same amount.
        device_->advanceSeconds(frameSeconds);
        session_->step(frameSeconds);
        // The gauge hook holds until a launch has used it.
        if (LaunchGauge::forcedFraction && RocketController::Instance && RocketController::Instance->hasLaunched) {
            LaunchGauge::forcedFraction.reset();
        }
    }
}

// Asked anew at each use, because running frames can change the active scene; do not keep the
// reference across stepFrames.
Scene& HeadlessDriver::scene() { return session_->engine().scenes().activeScene(); }

// Measures the active scene with the focused button included. The text metrics are made on the
// first call and kept, so runs that never ask for layout or texts do not pay for them.
LayoutCheck HeadlessDriver::layoutCheck() {
    if (!metrics_) metrics_ = std::make_unique<TextMetrics>();
    return metrics_->check(scene(), keys_.focus().focused(scene()));
}

// The entry for one command line. Query results and errors are returned as they are; an "ok" is
// held back until the stores are committed.
std::string HeadlessDriver::execute(std::string_view line) {
    std::string answer = executeCommand(line);
    if (answer != "ok") return answer;
    // An action answers ok only once what it wrote is on disk.
    session_->commitAll();
    // Asked after commitAll, so it reflects the commit just tried. On failure the "ok" is
    // replaced, and a script that checks answers cannot mistake an unsaved change for a saved one.
    if (std::string why = session_->savingProblem(); !why.empty()) {
        return error("not saved: " + why + " (the game keeps the change and tries again)");
    }
    return answer;
}

// Handles the save command's four forms. It needs at least the command word in words, which
// executeCommand guarantees by refusing empty lines, and the full line for file names with blanks.
std::string HeadlessDriver::saveCommand(const std::vector<std::string_view>& words, std::string_view line) {
    const auto sub = words.size() > 1 ? words[1] : std::string_view();
    const auto argCount = words.size() - 1;
    // Null for a session kept in memory; status and backups then answer with an empty text and an
    // empty list instead of an error.
    SaveBackups* backups = session_->backups();
    if (sub == "status" && argCount == 1) {
        nlohmann::json status;
        status["folder"] = session_->saveFolder();
        const std::string problem = session_->savingProblem();
        // A session in memory has no saving problem but saves nothing either, so an empty folder
        // counts as not saving.
        status["saving"] = !session_->saveFolder().empty() && problem.empty();
        status["problem"] = problem;
        // Empty both when there is no backup store and when it holds no backup; the field then
        // stays in the JSON as "".
        auto latest = backups ? backups->latest() : std::nullopt;
        status["latestBackup"] = latest ? SaveTools::localTimeText(*latest) : "";
        status["notices"] = session_->notices();
        return oneLine(status.dump());
    }
    if (sub == "backups" && argCount == 1) {
        // Made an array from the start, so that no backups reads "[]"; a default JSON value would
        // print as "null".
        nlohmann::json all = nlohmann::json::array();
        if (backups) {
            for (const auto& b : backups->list()) {
                nlohmann::json one;
                one["name"] = b.name;
                one["time"] = SaveTools::localTimeText(b.time);
                // Level and cash are optional: a backup without them leaves the fields out, so a
                // reader must not count on their presence.
                if (b.level) one["level"] = *b.level;
                if (b.cash) one["cash"] = *b.cash;
                if (!b.problem.empty()) one["problem"] = b.problem;
                all.push_back(one);
            }
        }
        return all.dump();
    }
    // A file name may hold blanks: it is the rest of the line.
    const std::string file(argCount >= 2 ? restAfterWords(line, 2) : std::string_view());
    if (sub == "export" && argCount >= 2) {
        // Asked before anything is written, so that an export cannot land on one of the game's own
        // files in the save folder.
        if (std::string why = SaveFolder::refuseOwnFile(session_->saveFolder(), file); !why.empty()) return error(why);
        std::string why = SaveTools::exportTo(Stores::game(), file);
        return why.empty() ? "ok" : error(why);
    }
    if (sub == "import" && argCount >= 2) {
        // "ok" means the file was checked and its values loaded. The game starts again from the
        // loading scene at the next frame, so run frames before looking at the new scene.
        std::string why = session_->importGame(file);
        return why.empty() ? "ok" : error(why);
    }
    // Reached by an unknown subcommand and also by a known one with the wrong number of arguments,
    // such as "save status now".
    return error("usage: save export FILE | save import FILE | save backups | save status");
}

// The table is built on the first call and shared from then on. Each entry has a name, its forms
// for the help texts, and a handler without captures that gets the driver and the split line. Its
// order is the order of the help. A handler must check argCount before touching words, answer one
// line, and return exactly "ok" for an action so that execute commits it.
const std::vector<HeadlessDriver::Command>& HeadlessDriver::commands() {
    // The table keeps its own layout: a command on a few lines.
    // clang-format off
    static const std::vector<Command> table = {
        {"frames", {{"N", "run N frames of 1/30 s"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: frames N (a whole number of frames, 0 or more)");
            auto n = parseWhole<long long>(c.words[1]);
            // Checked before any frame runs, so a bad count changes nothing. 0 is allowed and runs
            // no frame.
            if (!n || *n < 0 || *n > kMaxFrames) return error("frames expects a whole number from 0 to 10000000, got '" + std::string(c.words[1]) + "'");
            d.stepFrames(*n);
            return "ok";
         }},
        {"advance", {{"SECONDS", "run frames for that much game time"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: advance SECONDS");
            // The same limit as frames: at most 10000000 frames of 1/30 s.
            auto s = parseReal(c.words[1]);
            // The small slack absorbs rounding in the product, so that the limit itself is not
            // refused. The message rounds the limit down, so the number it offers is accepted.
            if (!s || *s < 0 || *s > kMaxFrames * frameSeconds + 1e-6) {
                return error("advance expects seconds from 0 to " + TextFormat::toString(std::floor(kMaxFrames * frameSeconds)) +
                             ", got '" + std::string(c.words[1]) + "'");
            }
            // Rounds to the nearest whole frame: 1 second runs 30 frames, while 0.01 seconds is
            // 0.3 of a frame and runs none.
            d.stepFrames(std::llround(*s / frameSeconds));
            return "ok";
         }},
        {"clock", {{"", "the simulated clock now"}, {"+SECONDS", "time passes without frames, as when the game is closed"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount == 0) return d.device_->now().toString();
            // The plus sign is required, as a reminder that the number is added to the clock and
            // does not set it.
            if (c.argCount != 1 || c.words[1].empty() || c.words[1].front() != '+') return error("usage: clock +SECONDS (time passes without frames)");
            auto s = parseReal(c.words[1].substr(1));
            // A bare "+" leaves an empty text, which parseReal refuses, and "+-5" parses as -5 and
            // fails the test for negatives.
            if (!s || *s < 0 || *s > 1e10) return error("clock expects +SECONDS with 0 to 10000000000 seconds, got '" + std::string(c.words[1]) + "'");
            // The clock's dates end on 12/31/9999.
            const double room = static_cast<double>(DateTime::maxTicks - d.device_->now().ticks()) / TimeSpan::ticksPerSecond;
            // Tested before the clock is touched, so a step that is too long is refused whole. The
            // seconds offered in the message are rounded down to fit the room left.
            if (*s > room) {
                return error("clock +" + std::string(c.words[1].substr(1)) + " would pass 12/31/9999 11:59:59 PM, the last date the clock knows; at most +" +
                             TextFormat::toString(std::floor(room)) + " from " + d.device_->now().toString());
            }
            // Only the device's clock moves; no frame runs here, so the game meets the whole gap
            // at its next frame.
            d.device_->advanceSeconds(*s);
            return "ok";
         }},
        {"get", {{"KEY", "a saved value (store key or property name)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: get KEY");
            const SavedKeyInfo* info = DataController::findSavedKey(c.words[1]);
            if (!info) return error("unknown saved key '" + std::string(c.words[1]) + "'");
            // A saved text may hold line breaks, which would otherwise spread the answer over
            // several lines.
            return oneLine(valueText(*info));
         }},
        {"set", {{"KEY VALUE", "write a saved value (checked against its type)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            // A missing value is let through at this point, because "set KEY" alone is how a text
            // is emptied.
            if (c.argCount < 1) return error("usage: set KEY VALUE");
            const SavedKeyInfo* info = DataController::findSavedKey(c.words[1]);
            if (!info) return error("unknown saved key '" + std::string(c.words[1]) + "'");
            // The value is the rest of the line and not the third word, so a text keeps its inner
            // blanks; blanks around it are lost.
            std::string_view value = restAfterWords(c.line, 2);
            // For the other types an empty value cannot be parsed, so the message names the
            // expected form instead of quoting an empty text.
            if (value.empty() && info->type != ValueType::Text) return error(std::string(info->key) + " expects " + typeWords(info->type));
            return setValue(*info, value);
         }},
        {"prefs", {{"", "every saved value, as JSON"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: prefs");
            nlohmann::json all = nlohmann::json::object();
            for (const auto& info : DataController::savedKeys()) {
                // Keys the store does not hold are left out, so a missing key in the answer means
                // it was never written, not that it is zero.
                if (Stores::game().has(std::string(info.key))) all[std::string(info.key)] = valueJson(info);
            }
            return all.dump();
         }},
        {"scene", {{"", "the active scene's name"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: scene");
            return d.session_->engine().scenes().activeSceneName();
         }},
        {"key", {{"NAME", "a key or controller button as the window takes it: Tab, Shift+Tab, Up, Down,\nLeft, Right, Enter, Space, Escape, the direct keys U R S D C, and the pad's\nPadUp, PadDown, PadLeft, PadRight, PadA, PadB; backquote opens the debug console (with --console)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: key NAME (" + d.keys_.keyNames() + ", backquote)");
            // The answer depends on the key: a move gives the name of the focused button, a press
            // gives "ok".
            return d.keyCommand(c.words[1]);
         }},
        {"click", {{"NAME", "press the button whose object is named NAME (it must be active and on top)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: click NAME (the object name of a button)");
            // An empty string means the click was made; otherwise it says why not. The name is a
            // single word here, unlike that of touch.
            std::string why = UIInput::clickByName(d.scene(), c.words[1]);
            if (!why.empty()) return error(why);
            Stores::commitAll();
            return "ok";
         }},
        {"touch", {{"NAME", "tap the world object named NAME (the saucer, a cash item) as a click on it would"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount < 1) return error("usage: touch NAME (a world object: the saucer, a cash item)");
            // Takes the rest of the line, so object names with blanks work without quoting.
            std::string why = Touchable::touchByName(d.scene(), restAfterWords(c.line, 1));
            if (!why.empty()) return error(why);
            Stores::commitAll();
            return "ok";
         }},
        {"tap", {{"", "tap the flight screen"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: tap");
            for (auto* detector : d.scene().findComponents<UIController_DoubleTap>()) {
                // Detectors that are switched off are skipped, and the first enabled one gets the
                // tap, so one command is one tap even if the scene holds several.
                if (detector->isActiveAndEnabled()) {
                    detector->tap();
                    Stores::commitAll();
                    return "ok";
                }
            }
            return error("nothing takes taps now (the tap detector is active only during a flight)");
         }},
        {"gauge", {{"FRACTION", "stop the launch gauge at that fraction (0 to 1) on the next launch"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: gauge FRACTION (0 to 1)");
            auto f = parseReal(c.words[1]);
            if (!f || *f < 0 || *f > 1) return error("gauge expects a fraction from 0 to 1, got '" + std::string(c.words[1]) + "'");
            // A static hook, so it also reaches a gauge created later. It stays set over as many
            // frames as needed until stepFrames sees that the rocket has launched, and a second
            // gauge command before that replaces the value.
            LaunchGauge::forcedFraction = static_cast<float>(*f);
            // Gauges already in the scene are told at once, so the order of the gauge command and
            // the launch screen does not matter.
            for (auto* gauge : d.scene().findComponents<LaunchGauge>()) gauge->applyForcedFraction();
            return "ok";
         }},
        {"label", {{"NAME", "the text of the label on object NAME (a name, or a path such as levelUpUI/newRecord)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount < 1) return error("usage: label NAME (an object name or a path such as levelUpUI/newRecord)");
            const std::string_view name = restAfterWords(c.line, 1);  // names may hold blanks ("3 Dome")
            Named named = findNamed(d.scene(), name);
            // Reading a label needs one definite object, so several inactive matches are turned
            // into an error here. A single inactive object can still be read.
            if (!named.object && named.inactiveOnly) named.error = ambiguous(name, named.matches);
            if (!named.error.empty()) return error(named.error);
            Label* label = named.object->getComponent<Label>();
            if (!label) return error(std::string(name) + " has no label");
            return oneLine(label->text);
         }},
        {"active", {{"NAME", "whether object NAME is active (true or false); a name that several active\nobjects have is ambiguous: give a path of names instead"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount < 1) return error("usage: active NAME (an object name or a path such as levelUpUI/newRecord)");
            const std::string_view name = restAfterWords(c.line, 1);
            Named named = findNamed(d.scene(), name);
            // Must come before the use of the object: in this case error is empty and object is
            // null.
            if (named.inactiveOnly) return "false";  // several of that name, none of them active
            if (!named.error.empty()) return error(named.error);
            return named.object->activeInHierarchy() ? "true" : "false";
         }},
        {"scroll", {{"NAME", "where scroll view NAME is, from 0 (top) to 1 (bottom)"}, {"NAME TO", "scroll it there (0 to 1), as dragging it would"}, {"NAME wheel N", "turn the mouse wheel over it N notches (down the list when positive)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount < 1 || c.argCount > 3) return error("usage: scroll NAME | scroll NAME TO (0 to 1) | scroll NAME wheel N");
            std::string why;
            ScrollView* view = findScrollView(d.scene(), c.words[1], why);
            if (view == nullptr) return error(why);
            // Reading the position is allowed while the view is hidden; only the forms that move
            // it need it on screen, as a player would.
            if (c.argCount == 1) return scrollPosition(*view);
            if (!view->isVisible()) return error("scroll view " + std::string(c.words[1]) + " is not on screen");
            if (c.argCount == 2) {
                auto to = parseReal(c.words[2]);
                // Refused rather than clamped, so a script notices a wrong position. 0 and 1
                // themselves are valid.
                if (!to || *to < 0 || *to > 1) return error("scroll expects a position from 0 (top) to 1 (bottom), got '" + std::string(c.words[2]) + "'");
                view->setNormalizedPosition(static_cast<float>(*to));
                return "ok";
            }
            // Only the three-argument form gets this far, so the fourth word exists.
            auto n = parseWhole<int>(c.words[3]);
            if (c.words[2] != "wheel" || !n || *n < -100 || *n > 100) return error("usage: scroll NAME wheel N (N from -100 to 100 notches)");
            // The view's own step turns notches into distance: 3 notches move it by three times
            // wheelStep, and a negative number goes back up.
            view->scrollBy(static_cast<float>(*n) * view->wheelStep);
            return "ok";
         }},
        {"centred", {{"NAME", "the entry of scroll view NAME nearest the middle of its view"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: centred NAME (a scroll view)");
            std::string why;
            ScrollView* view = findScrollView(d.scene(), c.words[1], why);
            if (view == nullptr) return error(why);
            GameObject* item = view->itemNearestCentre();
            // A view without a nearest entry answers "none" rather than an error, since asking was
            // valid.
            return item == nullptr ? "none" : item->name();
         }},
        {"tagged", {{"TAG", "how many active objects carry the tag (e.g. Visitor)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: tagged TAG (how many active objects carry the tag, e.g. Visitor)");
            return std::to_string(d.scene().findAllWithTag(c.words[1]).size());
         }},
        {"buttons", {{"", "the buttons a click could press now, on one line"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: buttons");
            std::string names;
            // Names are joined with single blanks. With nothing to press the answer is an empty
            // line, not "none".
            for (Button* b : UIInput::pressableButtons(d.scene())) {
                if (!names.empty()) names += ' ';
                names += b->gameObject().name();
            }
            return names;
         }},
        {"focus", {{"on|off", "the game gains or loses focus"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1 || (c.words[1] != "on" && c.words[1] != "off")) return error("usage: focus on|off");
            d.session_->setFocus(c.words[1] == "on");
            return "ok";
         }},
        {"load", {{"SCENE", "go to a scene the way the game does (through the loading scene)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: load SCENE");
            // Checked here so that a wrong name is answered at once and does not set off a scene
            // change.
            if (!d.session_->engine().scenes().hasScene(c.words[1])) return error("there is no scene named " + std::string(c.words[1]));
            // This only asks for the change: no frame runs in the handler, so follow it with
            // frames before using the new scene.
            LoadingSceneController::LoadScene(std::string(c.words[1]));
            return "ok";
         }},
        {"screenshot", {{"FILE", "a PNG picture of the scene as it stands (540x960)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 1) return error("usage: screenshot FILE (a PNG of the scene as it stands)");
            if (std::string why = SaveFolder::refuseOwnFile(d.session_->saveFolder(), std::string(c.words[1]));
                !why.empty()) {
                return error(why);
            }
            // The focused button is passed along, so the picture is made with the same focus the
            // key command works with.
            std::string why = snapshotScene(d.scene(), std::string(c.words[1]), 540, 960, d.keys_.focus().focused(d.scene()));
            if (!why.empty()) return error(why);
            return "ok";
         }},
        {"layout", {{"", "the layout problems of the frame as drawn at 540x960, as a JSON array of\n{\"kind\", \"path\", \"detail\"} ([] when clean)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: layout");
            nlohmann::json out = nlohmann::json::array();
            // Held in a variable so that the check outlives the loop over its problems.
            const LayoutCheck check = d.layoutCheck();
            for (const LayoutCheck::Problem& p : check.problems())
                out.push_back({{"kind", p.kind}, {"path", p.path}, {"detail", p.detail}});
            return out.dump();
         }},
        {"texts", {{"", "every text a player can see in the frame, in drawing order, as a JSON array of\n{\"path\", \"text\", \"box\": [x, y, w, h], \"px\"} (window pixels at 540x960)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: texts");
            // Rounds to tenths in double: 12.34 becomes 12.3 and prints that way, whereas a float
            // put into JSON would show its extra binary digits.
            const auto round1 = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
            nlohmann::json out = nlohmann::json::array();
            const LayoutCheck check = d.layoutCheck();
            for (const LayoutCheck::Text& t : check.texts()) {
                out.push_back({{"path", t.path},
                               {"text", t.text},
                               {"box", {round1(t.box.xMin()), round1(t.box.yMin()), round1(t.box.size.x), round1(t.box.size.y)}},
                               {"px", round1(t.px)}});
            }
            return out.dump();
         }},
        {"events", {{"", "the analytics events sent since the last call, as a JSON array"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: events");
            // Reading takes the events out, so a second call straight after gives only what was
            // sent in between.
            return EventJournal::takeSinceLastCall().dump();
         }},
        {"notifications", {{"", "the planned local notifications, as a JSON array of\n{\"title\", \"message\", \"secondsUntilDue\"}"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            if (c.argCount != 0) return error("usage: notifications");
            nlohmann::json list = nlohmann::json::array();
            // Without a notification service the answer is an empty array, the same as with
            // nothing planned.
            if (LocalNotifications* service = LocalNotifications::current()) {
                // Read once, so that the due times in one answer are all counted from the same
                // moment. It is the simulated clock, so clock +SECONDS shortens them.
                const DateTime now = d.device_->now();
                for (const auto& n : service->pending()) {
                    list.push_back({{"title", n.title},
                                    {"message", n.message},
                                    {"secondsUntilDue", std::llround((n.fireDate - now).totalSeconds())}});
                }
            }
            return list.dump();
         }},
        {"ads", {{"fill on|off", "the demo ad network fills its videos or fails every load"}, {"consent applies|not-applies|unknown", "what the network reports about the consent dialog (before the first frames)"}, {"watch", "the showing video plays to its end (it pays)"}, {"close", "the showing video is dismissed (it does not pay)"}, {"showing", "whether a video is showing (true or false)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            // The session has no demo network when another ad service was handed in; the reference
            // below needs this test first.
            if (d.session_->adNetwork() == nullptr) return error("the demo ad network does not serve this run");
            DemoAdNetwork& ads = *d.session_->adNetwork();
            // With no argument sub is empty, matches none of the forms and ends at the usage
            // message.
            auto sub = c.argCount >= 1 ? c.words[1] : std::string_view();
            if (sub == "fill" && c.argCount == 2 && (c.words[2] == "on" || c.words[2] == "off")) {
                ads.setFill(c.words[2] == "on");
                return "ok";
            }
            if (sub == "consent" && c.argCount == 2) {
                if (c.words[2] == "applies") ads.setConsent(ConsentDialogState::Applies);
                else if (c.words[2] == "not-applies") ads.setConsent(ConsentDialogState::DoesNotApply);
                else if (c.words[2] == "unknown") ads.setConsent(ConsentDialogState::Unknown);
                else return error("usage: ads consent applies|not-applies|unknown");
                return "ok";
            }
            if ((sub == "watch" || sub == "close") && c.argCount == 1) {
                // Both calls end the showing video and report whether there was one; they differ
                // in whether the player is paid.
                bool done = sub == "watch" ? ads.finishVideo() : ads.closeVideo();
                if (!done) return error("no video is showing");
                d.stepFrames(1);  // the network's answer arrives at the start of the next frame
                Stores::commitAll();
                return "ok";
            }
            if (sub == "showing" && c.argCount == 1) return ads.isShowing() ? "true" : "false";
            return error("usage: ads fill on|off | ads consent applies|not-applies|unknown | ads watch | ads close | ads showing");
         }},
        {"store", {{"ready on|off", "the demo store connects, or fails to (each launch scene tries again)"}, {"fail on|off", "confirmed purchases are declined, or go through"}, {"buy ID", "the player buys product ID and confirms it (the open dialog's, when it asks)"}, {"cancel ID", "the player cancels the purchase of product ID"}, {"asking", "the product the store's confirmation dialog asks about, or none"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            DemoStore& store = DemoStore::current();
            auto sub = c.argCount >= 1 ? c.words[1] : std::string_view();
            if ((sub == "ready" || sub == "fail") && c.argCount == 2 && (c.words[2] == "on" || c.words[2] == "off")) {
                if (sub == "ready") store.setReachable(c.words[2] == "on");
                else store.setFailing(c.words[2] == "on");
                return "ok";
            }
            if ((sub == "buy" || sub == "cancel") && c.argCount == 2) {
                // Each returns an empty string when the store took the request, otherwise the
                // reason for refusing it.
                std::string why = sub == "buy" ? store.buyConfirmed(c.words[2]) : store.cancelPurchase(c.words[2]);
                if (!why.empty()) return error(why);
                // The store answers after its purchase delay; the purchase is settled before the answer.
                for (int i = 0; i < 600 && store.answersInFlight() > 0; ++i) d.stepFrames(1);
                // Comes after the waiting frames, so that what the settled purchase wrote is
                // committed too. The wait ends after 600 frames, 20 seconds of game time, even if
                // an answer is still under way.
                Stores::commitAll();
                return "ok";
            }
            if (sub == "asking" && c.argCount == 1) return store.asking().empty() ? "none" : store.asking();
            return error("usage: store ready on|off | store fail on|off | store buy ID | store cancel ID | store asking");
         }},
        {"save", {{"export FILE", "write the saved game to FILE (see rocket-colony save)"}, {"import FILE", "check FILE, back up the current save, load FILE's values and start again"}, {"backups", "the backups as JSON (name, time, level, cash)"}, {"status", "whether progress is being saved, the latest backup, notices, as JSON"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            return d.saveCommand(c.words, c.line);
         }},
        {"drop", {{"FILE", "drop a file onto the window (the save screen asks to import it)"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            // A file dropped onto the window: the save screen asks whether to import it.
            std::string_view file = restAfterWords(c.line, 1);
            // The whole rest of the line is the file name, so blanks in it need no quotes.
            if (file.empty()) return error("usage: drop FILE (a file dropped onto the window)");
            // Only hands the name over, as the window would; "ok" does not mean that the file
            // exists or was imported.
            UIController_Save::fileDropped(std::string(file));
            return "ok";
         }},
        {"help", {{"", "the command list"}},
         [](HeadlessDriver&, const Call& c) -> std::string {
             if (c.argCount != 0) return error("usage: help");
             return oneLine(HeadlessDriver::commandList());
         }},
        {"quit", {{"", "save and stop"}},
         []([[maybe_unused]] HeadlessDriver& d, [[maybe_unused]] const Call& c) -> std::string {
            // The session quits first, then finished_ ends the loop in run and keeps it from
            // quitting a second time. The answer is still printed.
            d.session_->quit();
            d.finished_ = true;
            return "ok";
         }},
    };
    // clang-format on
    return table;
}

// Finds the handler for a line and calls it. The words and the line in call are views of the
// caller's text, so a handler must copy whatever it keeps after returning.
std::string HeadlessDriver::executeCommand(std::string_view line) {
    Call call;
    call.words = splitWords(line);
    if (call.words.empty()) return error("empty command; try 'help'");
    // Counts the words after the command name, so words[argCount] is the last valid one.
    call.argCount = call.words.size() - 1;
    // The unsplit line goes along for arguments that may hold blanks; handlers cut them out with
    // restAfterWords.
    call.line = line;
    for (const Command& command : commands()) {
        // The name must match exactly, capitals included.
        if (call.words[0] == command.name) return command.handler(*this, call);
    }
    return error("unknown command '" + std::string(call.words[0]) + "'; try 'help'");
}

// Reads commands until quit or the end of the input and writes one answer for each, in order. A
// failed command does not stop the loop or change the returned 0; scripts have to look at the
// answers.
int HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    // finished_ is tested before reading, so lines after quit stay unread in the stream.
    while (!finished_ && std::getline(in, line)) {
        // Input with Windows line ends leaves a carriage return on each line, which would
        // otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Flushed each time, so that a program talking through a pipe gets the answer before it
        // sends the next command.
        out << execute(line) << '\n' << std::flush;
    }
    // The end of the input counts as quitting, so a script without a final quit still ends the
    // session in the regular way.
    if (!finished_) session_->quit();
    return 0;
}

// Builds the help over several lines from the command table, one entry per form, so a new command
// shows up here without further work.
std::string HeadlessDriver::commandHelp() {
    std::string text = "headless commands (one per line; each answers one line):\n";
    for (const Command& command : commands()) {
        for (const Command::Form& form : command.forms) {
            std::string head = "  " + std::string(command.name);
            if (*form.arguments) head += " " + std::string(form.arguments);
            // Summaries line up after the longest usual form; a longer one gets a line of its own.
            std::string summary = form.summary;  // a line break goes on under the first line
            // Continuation lines are indented by 20 blanks to sit under the summary column. The
            // search goes on 21 places further, past the break and the blanks just inserted.
            for (std::size_t at = summary.find('\n'); at != std::string::npos; at = summary.find('\n', at + 21))
                summary.insert(at + 1, std::string(20, ' '));
            // "  frames N" is 10 characters long and gets 10 blanks, which puts its summary at
            // column 20. A head of 20 or more leaves no gap, so its summary moves to the next
            // line.
            if (head.size() < 20) text += head + std::string(20 - head.size(), ' ') + summary + "\n";
            else text += head + "\n" + std::string(20, ' ') + summary + "\n";
        }
    }
    return text;
}

// The short form of the help without summaries, on one line because the help command must answer
// that way: "commands: frames N | advance SECONDS | clock | clock +SECONDS" and so on.
std::string HeadlessDriver::commandList() {
    std::string list = "commands:";
    const char* separator = " ";
    for (const Command& command : commands()) {
        for (const Command::Form& form : command.forms) {
            list += separator + std::string(command.name);
            if (*form.arguments) list += " " + std::string(form.arguments);
            // The first form follows the colon after a blank; from then on the bar parts the
            // forms, which leaves none at the end.
            separator = " | ";
        }
    }
    return list;
}

// A key or a controller button as the window takes it: the moves answer with
// the focused button's name ("none" when no button can be pressed), the presses
// with "ok".
std::string HeadlessDriver::keyCommand(std::string_view key) {
    // Handled before the ordinary keys because it goes to the debug console and not to the focus.
    // The character itself and two spellings of its name are accepted.
    if (key == "backquote" || key == "Backquote" || key == "`") {
        // The debug console's key (with --console).
        const std::string why = UIController_Console::consoleKey();
        if (!why.empty()) return error(why);
        Stores::commitAll();
        return "ok";
    }
    // The key acts on the scene active now, and keys_ remembers the focus between commands, so a
    // series of moves continues from the last one.
    const KeyCommands::Outcome o = keys_.press(scene(), key);
    switch (o.kind) {
        case KeyCommands::Outcome::Kind::Moved: return o.focused == nullptr ? "none" : o.focused->gameObject().name();
        // A press can change saved values, so they are committed; a move only shifts the focus.
        case KeyCommands::Outcome::Kind::Pressed: Stores::commitAll(); return "ok";
        case KeyCommands::Outcome::Kind::Nothing:
        case KeyCommands::Outcome::Kind::Unknown: break;
    }
    // A key that did nothing and a key that is not known both end here; o.why tells them apart for
    // the user.
    return error(o.why);
}

// The saved game as a player meets it: the real program, started on a save
// folder in every state an ordinary machine can leave it in.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessDriver.hpp"
#include "app/SaveBackups.hpp"
#include "app/SaveTools.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/SqliteStore.hpp"
#include "platform/store/StoreTestFiles.hpp"
#include <sodium.h>
#include <algorithm>

namespace fs = std::filesystem;

namespace {

// Both headless() and the in-process drivers below start at this one moment, so a second start on
// the same folder does not see a later starting time than the first.
constexpr const char* kClock = "3/14/2026 9:30:00 AM";

// The outcome of one finished child process. Answers keep their order, so tests that run many
// commands index lines from the end, and a refused start is read from lines[0].
struct ProgramRun {
    // Stays at -1 until runProgram has waited for the child; after that it is 0 to 255 for a
    // normal exit, or 128 plus the signal number.
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout, one answer per line
    std::string errors;              // stderr
    // Puts a newline after each line whether or not the program ended its last one with it, so a
    // whole run can be compared with text such as "5\n123456\nok\n".
    std::string all() const {
        std::string out;
        for (const auto& l : lines) out += l + "\n";
        return out;
    }
};

// Whether a user other than the owner can reach `folder` (every folder on the
// way is open to others).
bool othersReach(const fs::path& folder) {
    // The path is made absolute so that the walk up ends at the root. What counts is the execute
    // bit for others, which lets them enter a folder: with /home/u at mode 0700, /home/u/build
    // fails when the walk gets to /home/u. A folder that cannot be examined counts as closed.
    for (fs::path p = fs::absolute(folder);; p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        // The root is its own parent. This test stands after the permission check, so the root's
        // own mode has been looked at too before the answer is true.
        if (p == p.parent_path()) return true;
    }
}

// The program as another user can run it: the build may sit in a folder only
// its owner enters (a home folder, a mktemp -d), so that user gets a copy of
// its own under /tmp. Empty when none can be made.
const std::string& programForOthers() {
    // Owns the copied program and its folder. `program` is filled in last, once the copy, its mode
    // and the way to it have all been checked, so an empty string stands for a failure at any
    // step.
    struct Copy {
        fs::path folder;
        std::string program;
        Copy() {
            // mkdtemp replaces the X characters in place, so it needs a writable buffer and
            // `pattern` holds the real folder name afterwards.
            std::string pattern = "/tmp/rc-other-user-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) return;
            // Stored before the copy is tried, so the destructor removes the folder even when a
            // later step fails. mkdtemp makes it with mode 0700, which would keep the other user
            // out until the chmod that follows.
            folder = pattern;
            ::chmod(folder.c_str(), 0755);
            std::error_code ec;
            // With an error code a failed copy leaves `program` empty, which the caller can turn
            // into a skipped test, where the throwing form would escape from the set-up of a
            // static object.
            fs::copy_file(RC_DRIVER_PATH, folder / "rocket-colony", ec);
            if (!ec && ::chmod((folder / "rocket-colony").c_str(), 0755) == 0 && othersReach(folder)) {
                program = (folder / "rocket-colony").string();
            }
        }
        ~Copy() {
            std::error_code ec;
            if (!folder.empty()) fs::remove_all(folder, ec);
        }
    };
    // Made at the first call and kept for the whole test process, so a failure is remembered as
    // well. The destructor runs at this process's normal exit; a forked child leaves through execv
    // or _exit, neither of which runs it, so the child cannot delete the copy.
    static const Copy copy;
    return copy.program;
}

// Runs the program with these arguments and these stdin lines; as another
// user (uid) when given and this test runs as root.
ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& input = {}, int uid = -1) {
    // The three streams go through files and not pipes: the parent sits in waitpid and reads
    // nothing until the child has ended, and a child with much to print would block on a full
    // pipe.
    TempFolder io;
    {
        // The block closes the stream before the fork, so the whole input is on disk when the
        // child opens it. After the last line the child reads end of file.
        std::ofstream in(io / "in");
        for (const auto& line : input) in << line << "\n";
    }
    if (uid >= 0) ::chmod(io.path().c_str(), 0777);
    // Settled before the fork, so the static copy is built in the parent and shared by later runs.
    // The string must also outlive the argv pointers taken from it in the child.
    const std::string program = uid >= 0 ? programForOthers() : std::string(RC_DRIVER_PATH);
    pid_t pid = ::fork();
    // The child may leave this branch only through execv or _exit. Returning from it would run the
    // rest of the test suite a second time in the copied process.
    if (pid == 0) {
        // The files are opened before the user is switched, so this happens with the rights of the
        // test's own user; the descriptors stay usable after the switch and across execv.
        int in = ::open((io / "in").c_str(), O_RDONLY);
        int out = ::open((io / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int err = ::open((io / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The group has to change first, because a process that has given up root with setuid may
        // no longer change its group. Exit code 126 marks a failed switch, as against 127 for a
        // program that could not be started.
        if (uid >= 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
        // execv takes pointers to non-const characters but does not write through them. The array
        // borrows from `program` and `args`, and the null pointer pushed at the end is what marks
        // its length.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code of its own; signal 11 becomes 139, so a crash is
    // not mistaken for exit code 0.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream out(io / "out");
    // getline drops the newline and keeps empty lines, so the index of an answer still matches the
    // index of its command as long as each command prints one line.
    for (std::string line; std::getline(out, line);) run.lines.push_back(line);
    std::ifstream err(io / "err");
    run.errors.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

// Feeds the commands to the game on stdin. `extra` comes after the fixed options, as with
// --start-new-game, and a uid of 0 or more runs the program as that user.
ProgramRun headless(const fs::path& dir, const std::vector<std::string>& commands, std::vector<std::string> extra = {},
             int uid = -1) {
    std::vector<std::string> args{"headless", "--skip-intro", "--save-dir", dir.string(), "--clock", kClock};
    args.insert(args.end(), extra.begin(), extra.end());
    return runProgram(args, commands, uid);
}

// Runs the command-line save tools with no input: {"restore", name} becomes `save restore NAME
// --save-dir DIR`. Unlike the driver's commands, the refusals tested here through this helper are
// looked for in `errors`, together with exit code 1.
ProgramRun saveTool(const fs::path& dir, const std::vector<std::string>& words) {
    std::vector<std::string> args{"save"};
    args.insert(args.end(), words.begin(), words.end());
    args.push_back("--save-dir");
    args.push_back(dir.string());
    return runProgram(args);
}

// Runs frames until the launch scene is up: the game has started or resumed.
const std::vector<std::string> kToEarth(40, "frames 10");

// A played game on disk: level 5, cash 123456, started.
void playedGame(const fs::path& dir) {
    // The 40 frame commands come first and print 40 answers of their own, which is why tests built
    // on this list count back from the last line.
    auto commands = kToEarth;
    commands.insert(commands.end(), {"set level 5", "set cash 123456", "set tutorialShown 1,2,3", "quit"});
    // The ASSERT below needs a function returning void, and on failure it leaves this helper only,
    // not the test that called it.
    ProgramRun r = headless(dir, commands);
    ASSERT_EQ(r.exitCode, 0) << r.all();
}

// Gives bare names, in no particular order. An empty prefix matches all names, and a folder that
// does not exist gives an empty list, since the error code replaces the exception.
std::vector<std::string> namesIn(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    return out;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets its own temporary folder, with the save in a subfolder of it, so exports, bad
// files and a mounted disk can lie beside the save without being part of it.
class SaveSafety : public ::testing::Test {
protected:
    void SetUp() override { Log::setEchoToStderr(false); }
    void TearDown() override { Log::setEchoToStderr(true); }
    fs::path dir() const { return tmp_ / "save"; }
    TempFolder tmp_;
};

// A save that cannot be read right now (no permission) is never treated as
// damaged: the program says why, exits non-zero, and every file stays.
TEST_F(SaveSafety, UnreadableSaveStopsTheGameAndIsKept) {
    playedGame(dir());
    for (const char* file : {"save.db", "prefs.db"}) {
        SCOPED_TRACE(file);
        const fs::path f = dir() / file;
        // Read again for each of the two files, since the successful run at the end of the
        // previous pass may have written to the folder.
        const auto bytes = readBytes(f);
        int uid = -1;
        // Permission bits do not hold root back, so under root the mode 0 set below would have no
        // effect on the child.
        if (::getuid() == 0) {
            // root reads any file: play as another user instead.
            uid = 65534;
            if (programForOthers().empty()) GTEST_SKIP() << "no copy of the game another user can run under /tmp";
            // A closed folder on the way would make the run fail for another reason than the
            // file's own mode, so the test is skipped then. The test's own folder is opened to
            // others just below.
            if (!othersReach(tmp_.path().parent_path()) || !othersReach(fs::temp_directory_path())) {
                GTEST_SKIP() << "the temporary folder " << fs::temp_directory_path()
                             << " is closed to other users; set TMPDIR to one they can enter";
            }
            ::chmod(tmp_.path().c_str(), 0755);
            // The whole save is handed to the other user, so that the one file at mode 0 is all
            // that stands between that user and a normal start.
            for (const auto& e : fs::recursive_directory_iterator(dir())) ::chown(e.path().c_str(), uid, uid);
            ::chown(dir().c_str(), uid, uid);
        }
        ::chmod(f.c_str(), 0);
        ProgramRun r = headless(dir(), {"get level", "quit"}, {}, uid);
        ::chmod(f.c_str(), 0600);
        // By now the file's mode is back at 0600, put back before the first check because a failed
        // ASSERT leaves the test at once and because the bytes are compared below.
        EXPECT_NE(r.exitCode, 0) << r.all();
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines[0].rfind("error: ", 0), 0u) << r.all();
        EXPECT_TRUE(contains(r.lines[0], dir().string())) << r.lines[0];
        EXPECT_TRUE(contains(r.lines[0], file)) << r.lines[0];
        EXPECT_TRUE(namesIn(dir(), std::string(file) + ".corrupt").empty());
        EXPECT_EQ(readBytes(f), bytes);
        // Runs as the test's own user again, with the file readable: level 5 and cash 123456 from
        // playedGame must still be there, which shows that the refusal cost nothing.
        ProgramRun again = headless(dir(), {"get level", "get cash", "quit"});
        EXPECT_EQ(again.all(), "5\n123456\nok\n");
    }
}

// The disk fills up under a running game: every write answers "not saved"
// until there is room again, then the next one saves everything; a start on
// the full disk never moves the save aside.
TEST_F(SaveSafety, FullDiskNeverLosesTheSaveAndWritesSayTheyWereNotSaved) {
    if (::getuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    const fs::path mnt = tmp_ / "disk";
    fs::create_directory(mnt);
    // Room for the write-ahead log at its full length besides the saved files.
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // Declared right after the mount succeeded, so it also runs when an ASSERT ends the test
    // early, and before the fixture's folder is destroyed. MNT_DETACH takes the disk out of the
    // tree even if something on it is still open.
    struct Unmount {
        fs::path p;
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const fs::path save = mnt / "save";
    playedGame(save);
    // Writes 4096-byte blocks until the stream reports a failure, which uses up the room left on
    // the disk. Removing the file gives that room back.
    auto fill = [&] {
        std::ofstream filler(mnt / "filler", std::ios::binary);
        std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    };

    {
        // The game runs inside the test here, because the disk has to fill up and empty again
        // between two commands of one running game. The block ends it before the next process
        // opens the same folder.
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.saveDir = save.string();
        o.clock = kClock;
        HeadlessDriver d(o);
        fill();
        std::string answer = d.execute("set level 7");
        EXPECT_EQ(answer.rfind("error: not saved: ", 0), 0u) << answer;
        EXPECT_FALSE(nlohmann::json::parse(d.execute("save status"))["saving"].get<bool>());
        EXPECT_EQ(d.execute("get level"), "7") << "the game keeps the change";
        fs::remove(mnt / "filler");
        // Names cash alone, yet the new process below must also find level 7: the first write that
        // succeeds has to carry the change that could not be saved earlier.
        EXPECT_EQ(d.execute("set cash 42"), "ok");
        EXPECT_TRUE(nlohmann::json::parse(d.execute("save status"))["saving"].get<bool>());
    }
    ProgramRun r = headless(save, {"get level", "get cash", "quit"});
    EXPECT_EQ(r.all(), "7\n42\nok\n");

    fill();
    ProgramRun full = headless(save, {"get level", "quit"});
    // On a full disk both outcomes are accepted, a start or a refusal with an error. What must
    // hold either way is checked after it: nothing set aside, and level 7 back once there is room.
    if (full.exitCode != 0) {
        ASSERT_FALSE(full.lines.empty());
        EXPECT_EQ(full.lines[0].rfind("error: ", 0), 0u) << full.all();
    }
    EXPECT_TRUE(namesIn(save, "save.db.corrupt").empty());
    EXPECT_TRUE(namesIn(save, "prefs.db.corrupt").empty());
    fs::remove(mnt / "filler");
    EXPECT_EQ(headless(save, {"get level", "quit"}).all(), "7\nok\n");
}

// Without its key a saved game is never overwritten; the player can put the
// key back, or ask for a new game that keeps the old save and key.
TEST_F(SaveSafety, MissingKeyKeepsTheSaveUntilTheKeyIsBackOrANewGameIsAskedFor) {
    playedGame(dir());
    const auto key = readBytes(dir() / "save.key");
    const auto db = readBytes(dir() / "save.db");
    fs::remove(dir() / "save.key");

    ProgramRun refused = headless(dir(), {"get level", "quit"});
    EXPECT_NE(refused.exitCode, 0);
    ASSERT_FALSE(refused.lines.empty());
    EXPECT_TRUE(contains(refused.lines[0], "save.key")) << refused.lines[0];
    EXPECT_TRUE(contains(refused.lines[0], "is missing")) << refused.lines[0];
    EXPECT_TRUE(contains(refused.lines[0], "start a new game")) << refused.lines[0];
    EXPECT_EQ(readBytes(dir() / "save.db"), db);
    // The refused start must not have made a key of its own in the place of the missing one.
    EXPECT_FALSE(fs::exists(dir() / "save.key"));

    writeBytes(dir() / "save.key", key);
    EXPECT_EQ(headless(dir(), {"get level", "quit"}).all(), "5\nok\n");

    fs::remove(dir() / "save.key");
    // Taken again and not reused from `db`, since the successful run just above may have changed
    // the file.
    const auto oldDb = readBytes(dir() / "save.db");
    auto commands = kToEarth;
    commands.insert(commands.end(), {"get level", "save status", "quit"});
    ProgramRun fresh = headless(dir(), commands, {"--start-new-game"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.all();
    // The last three answers belong to `get level`, `save status` and `quit`, at n - 3, n - 2 and
    // n - 1.
    const std::size_t n = fresh.lines.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(fresh.lines[n - 3], "1");
    EXPECT_TRUE(contains(fresh.lines[n - 2], "A new game was started")) << fresh.lines[n - 2];
    auto kept = namesIn(dir() / "backups", "");
    auto it = std::find_if(kept.begin(), kept.end(), [](const std::string& s) { return contains(s, "before-new-game"); });
    ASSERT_NE(it, kept.end());
    EXPECT_EQ(readBytes(dir() / "backups" / *it / "save.db"), oldDb) << "the old save is kept whole";
}

// One flipped bit in hasStarted: the player is told which value is damaged,
// the save as it was is backed up before the new-game set-up, and restoring
// that backup brings the game back.
TEST_F(SaveSafety, DamagedHasStartedIsBackedUpNamedAndRestorable) {
    playedGame(dir());
    {
        // The inner block closes this direct connection before the program opens the same file.
        RawDb raw(dir() / "save.db");
        auto v = raw.value("hasStarted");
        ASSERT_FALSE(v.empty());
        // Flips the lowest bit of the last stored byte and leaves the length alone, so the damage
        // can be noticed only from the content.
        v.back() ^= 0x01;
        raw.setValue("hasStarted", v);
    }
    auto commands = kToEarth;
    commands.insert(commands.end(), {"save status", "get level", "save backups", "quit"});
    ProgramRun r = headless(dir(), commands);
    ASSERT_EQ(r.exitCode, 0) << r.all();
    const std::size_t n = r.lines.size();
    // Four commands follow the frames, so status, level, backups and quit answer at n - 4 to n -
    // 1.
    auto status = nlohmann::json::parse(r.lines[n - 4]);
    ASSERT_FALSE(status["notices"].empty());
    const std::string notice = status["notices"][0];
    EXPECT_TRUE(contains(notice, "hasStarted")) << notice;
    EXPECT_EQ(r.lines[n - 3], "1") << "the new-game set-up ran, as a damaged hasStarted reads as absent";
    std::string damaged;
    // The running game already reads level 1, so 5 and 123456 in the backup's entry show that it
    // was taken before the new-game set-up wrote its values.
    for (const auto& b : nlohmann::json::parse(r.lines[n - 2])) {
        if (contains(b["name"], "-damaged")) {
            damaged = b["name"];
            EXPECT_EQ(b["level"], 5);
            EXPECT_EQ(b["cash"], 123456.0);
        }
    }
    ASSERT_FALSE(damaged.empty()) << r.lines[n - 2];
    // The notice has to carry the backup's exact name, because that is the word the restore
    // command takes.
    EXPECT_TRUE(contains(notice, damaged)) << notice;

    ProgramRun restored = saveTool(dir(), {"restore", damaged});
    EXPECT_EQ(restored.exitCode, 0) << restored.all();
    auto back = kToEarth;
    back.insert(back.end(), {"get level", "get cash", "get tutorialShown", "quit"});
    ProgramRun again = headless(dir(), back);
    const std::size_t m = again.lines.size();
    ASSERT_GE(m, 4u);
    EXPECT_EQ(again.lines[m - 4], "5");
    EXPECT_EQ(again.lines[m - 3], "123456");
    EXPECT_EQ(again.lines[m - 2], "1,2,3");
}

// The driver living in this test process holds the folder while child processes try to use it,
// which is why the refusal must name this process's own id. The file is read after `set level 6`
// and compared after both attempts, so any write by either would show.
TEST_F(SaveSafety, ASecondCopyOfTheGameOnTheSameFolderStopsWithoutTouchingIt) {
    playedGame(dir());
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.saveDir = dir().string();
    o.clock = kClock;
    HeadlessDriver first(o);
    EXPECT_EQ(first.execute("set level 6"), "ok");
    const auto db = readBytes(dir() / "save.db");
    EXPECT_NE(saveTool(dir(), {"backups"}).exitCode, 0) << "the save tools wait their turn too";
    ProgramRun r = headless(dir(), {"set level 9", "quit"});
    ASSERT_FALSE(r.lines.empty());
    EXPECT_TRUE(contains(r.lines[0], "in use by process " + std::to_string(::getpid()))) << r.lines[0];
    EXPECT_EQ(readBytes(dir() / "save.db"), db);
    EXPECT_EQ(first.execute("get level"), "6");
}

// A save file carrying its own SQL (a trigger that deletes the level) is
// refused before any of it can run, and left as it is.
TEST_F(SaveSafety, ASaveWithATriggerIsRefusedAndLeftAsItIs) {
    playedGame(dir());
    // The temporary connection closes at the end of the statement, before the bytes are read. The
    // `set cash 1` given to the program is meant as the kind of write that would fire the trigger.
    RawDb(dir() / "save.db")
        .exec("CREATE TRIGGER t AFTER UPDATE ON prefs BEGIN DELETE FROM prefs WHERE key = 'level'; END");
    const auto db = readBytes(dir() / "save.db");
    ProgramRun r = headless(dir(), {"set cash 1", "quit"});
    EXPECT_NE(r.exitCode, 0);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_TRUE(contains(r.lines[0], "trigger \"t\"")) << r.lines[0];
    EXPECT_EQ(readBytes(dir() / "save.db"), db);
    EXPECT_TRUE(namesIn(dir(), "save.db.corrupt").empty());
    EXPECT_TRUE(RawDb(dir() / "save.db").hasRow("level"));
}

// A save file without the game's table (cut to nothing, or emptied) beside its
// key held a game: it is kept aside as damaged and the player is told.
TEST_F(SaveSafety, AnEmptySaveBesideItsKeyIsMovedAsideAndNamed) {
    for (const char* how : {"0 bytes", "no table"}) {
        SCOPED_TRACE(how);
        // Each pass starts from an empty folder, so exactly one file set aside is expected below,
        // not one more per pass.
        fs::remove_all(dir());
        playedGame(dir());
        // The key stays behind, and that is what tells this folder from one where no game was ever
        // played.
        fs::remove(dir() / "save.db");
        if (std::string(how) == "0 bytes") {
            std::ofstream(dir() / "save.db");
        } else {
            // Setting user_version makes SQLite write a valid database that has no table in it,
            // unlike the file of 0 bytes in the other case.
            RawDb(dir() / "save.db").exec("PRAGMA user_version = 7");
        }
        ProgramRun r = headless(dir(), {"save status", "get level", "quit"});
        ASSERT_EQ(r.exitCode, 0) << r.all();
        // No frame commands come first here, so the status is the first answer. at() throws if
        // there is no answer, which fails the test instead of reading past the end.
        const auto status = nlohmann::json::parse(r.lines.at(0));
        ASSERT_FALSE(status["notices"].empty()) << r.all();
        EXPECT_TRUE(contains(status["notices"][0], "was damaged")) << status.dump();
        EXPECT_EQ(namesIn(dir(), "save.db.corrupt").size(), 1u);
    }
}

// What a killed run left half-written goes at the next start (and only that);
// the status names the newest backup that holds a save, never an empty folder.
TEST_F(SaveSafety, AStartRemovesKilledLeftOversAndStatusNamesOnlyReadableBackups) {
    playedGame(dir());
    // The folder gets a complete save and key, so it has to go because of its temporary name and
    // not because something is missing from it.
    const fs::path tmpBackup = dir() / "backups" / ".tmp-20260314-093000-recent-4242";
    fs::create_directories(tmpBackup);
    fs::copy_file(dir() / "save.db", tmpBackup / "save.db");
    fs::copy_file(dir() / "save.key", tmpBackup / "save.key");
    fs::create_directories(dir() / "exports");
    std::ofstream(dir() / "exports" / "game.json.tmp-4242") << "{";
    std::ofstream(dir() / "save.key.tmp-4242") << "half a key";
    // Looks much like the left-overs, but its name ends in a word where theirs end in a number,
    // and it must survive the start.
    std::ofstream(dir() / "exports" / "notes.tmp-mine") << "the player's";
    // By its name this would be the newest backup of all, but it is empty; a choice made from
    // names alone would report it.
    fs::create_directories(dir() / "backups" / "20991231-235959-start");
    ProgramRun r = headless(dir(), {"save status", "quit"});
    ASSERT_EQ(r.exitCode, 0) << r.all();
    EXPECT_FALSE(fs::exists(tmpBackup));
    EXPECT_FALSE(fs::exists(dir() / "exports" / "game.json.tmp-4242"));
    EXPECT_FALSE(fs::exists(dir() / "save.key.tmp-4242"));
    EXPECT_TRUE(fs::exists(dir() / "exports" / "notes.tmp-mine"));
    const std::string latest = nlohmann::json::parse(r.lines.at(0))["latestBackup"];
    EXPECT_FALSE(latest.empty());
    EXPECT_FALSE(contains(latest, "2099")) << latest;
}

// No command writes over the save folder's own files, by any name that reaches them.
TEST_F(SaveSafety, NoCommandWritesOverTheSaveFolderOwnFiles) {
    playedGame(dir());
    const auto key = readBytes(dir() / "save.key");
    // Besides the plain names there is a new file inside backups and a way through exports/.. that
    // arrives at save.db, so comparing the path's text would not be enough.
    const std::vector<fs::path> own = {
        dir() / "save.db",  dir() / "save.db-wal",       dir() / "save.key",
        dir() / "prefs.db", dir() / "events.db",         dir() / "save.lock",
        dir() / "backups",  dir() / "backups" / "x.png", dir() / "exports" / ".." / "save.db"};
    std::vector<std::string> commands;
    for (const auto& f : own) {
        commands.push_back("screenshot " + f.string());
        commands.push_back("save export " + f.string());
    }
    commands.insert(commands.end(), {"set level 6", "quit"});
    ProgramRun r = headless(dir(), commands);
    ASSERT_EQ(r.lines.size(), commands.size()) << r.all();
    // Nine paths with two commands each give answers 0 to 17, followed by those of `set level 6`
    // and `quit`. Writing i + 2 on the left avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 2 < commands.size(); ++i) {
        EXPECT_TRUE(contains(r.lines[i], "error: ") && contains(r.lines[i], "save folder's own files"))
            << commands[i] << " -> " << r.lines[i];
    }
    EXPECT_EQ(r.lines[commands.size() - 2], "ok");
    ProgramRun again = headless(dir(), {"get level", "quit"});
    EXPECT_EQ(again.all(), "6\nok\n");
    EXPECT_TRUE(namesIn(dir(), "save.db.corrupt").empty());
    ProgramRun cli = saveTool(dir(), {"export", (dir() / "save.key").string()});
    EXPECT_EQ(cli.exitCode, 1);
    EXPECT_TRUE(contains(cli.errors, "save folder's own files")) << cli.errors;
    EXPECT_EQ(readBytes(dir() / "save.key"), key);
}

// Export on one machine, import on a fresh one: the same saved values, by
// the driver and by the command line.
TEST_F(SaveSafety, ExportThenImportOnAFreshFolderGivesIdenticalValues) {
    const fs::path file = tmp_ / "export.json";
    std::string prefs;
    {
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.saveDir = dir().string();
        o.clock = kClock;
        HeadlessDriver d(o);
        for (const auto& c : kToEarth) d.execute(c);
        // 0.30000000000000004 is a different double from 0.3 and needs 17 significant digits to
        // survive being written as text; the list 3,1 is out of order on purpose, so sorting it
        // would show.
        for (const char* c : {"set level 12", "set cash 0.30000000000000004", "set siloSpeed 0.05",
                              "set maxDistance 7590.000", "set tutorialShown 3,1", "set soundOn false"}) {
            ASSERT_EQ(d.execute(c), "ok") << c;
        }
        // The first word ends in a valid UTF-8 letter, while the bytes ff and fe can occur in no
        // UTF-8 text, so the export cannot simply place this value in a JSON string.
        ASSERT_EQ(d.execute("set experiment_group caf\xc3\xa9 \xff\xfe"), "ok");
        prefs = d.execute("prefs");
        ASSERT_EQ(d.execute("save export " + file.string()), "ok");
    }
    {
        HeadlessDriver::Options o;
        o.skipIntro = true;
        o.saveDir = (tmp_ / "fresh").string();
        o.clock = kClock;
        HeadlessDriver d(o);
        ASSERT_EQ(d.execute("save import " + file.string()), "ok");
        EXPECT_EQ(d.execute("prefs"), prefs);
    }
    // The command line's import and export carry the same values.
    ProgramRun cli = saveTool(tmp_ / "cli", {"import", file.string()});
    ASSERT_EQ(cli.exitCode, 0) << cli.all();
    const fs::path again = tmp_ / "again.json";
    ASSERT_EQ(saveTool(tmp_ / "cli", {"export", again.string()}).exitCode, 0);
    // Compares the parsed `values` objects and not the files, so spacing and the other fields of
    // the document play no part.
    auto valuesOf = [](const fs::path& f) { return nlohmann::json::parse(std::ifstream(f))["values"]; };
    EXPECT_EQ(valuesOf(again), valuesOf(file));
}

// An export that was cut short or edited is refused with a clear error, and
// nothing changes.
TEST_F(SaveSafety, ATruncatedOrEditedExportIsRefusedAndChangesNothing) {
    const fs::path good = tmp_ / "good.json";
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.saveDir = dir().string();
    o.clock = kClock;
    // Held by pointer so that the game can be closed partway through the test, before the
    // command-line tool needs the folder.
    auto d = std::make_unique<HeadlessDriver>(o);
    ASSERT_EQ(d->execute("set level 8"), "ok");
    ASSERT_EQ(d->execute("save export " + good.string()), "ok");
    std::ifstream in(good);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json doc = nlohmann::json::parse(text);
    // An edit with a fresh checksum, as someone who read this code would make.
    auto resealed = [](nlohmann::json j) {
        // The hash covers the document without its checksum field, in the compact form dump()
        // gives. Without a matching checksum the edits below would stop at that check and never
        // get to the one they are meant for.
        nlohmann::json body = j;
        body.erase("checksum");
        j["checksum"] = "";
        const std::string t = body.dump();
        unsigned char hash[32];
        crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(t.data()), t.size());
        std::string hex;
        for (unsigned char c : hash) {
            // Room for two hex digits and the terminating zero; byte 10 becomes "0a", so 32 bytes
            // give 64 characters.
            char b[3];
            std::snprintf(b, sizeof b, "%02x", c);
            hex += b;
        }
        j["checksum"] = "sha256:" + hex;
        return j.dump();
    };
    // One bad file: the name used in failure traces, the file's content, and a piece of text the
    // refusal must contain.
    struct Edit {
        const char* what;
        std::string text;
        const char* says;
    };
    // Used without a new checksum, unlike the edits that follow, because here the mismatch itself
    // is what must be reported.
    nlohmann::json changed = doc;
    changed["values"]["level"]["value"] = "99";
    nlohmann::json unknown = doc;
    unknown["values"]["rocketFuelCheat"] = {{"type", "int"}, {"value", "1"}};
    nlohmann::json wrongType = doc;
    wrongType["values"]["level"] = {{"type", "double"}, {"value", "8"}};
    nlohmann::json nan = doc;
    nan["values"]["cash_Double"] = {{"type", "double"}, {"value", "nan"}};
    nlohmann::json outOfRange = doc;
    // One more than the largest 32-bit signed integer, 2147483647.
    outOfRange["values"]["level"]["value"] = "2147483648";
    nlohmann::json newer = doc;
    newer["version"] = 2;
    // The order matters: edits[8], the bare nesting without a document around it, is used again by
    // the command-line check near the end of this test.
    const Edit edits[] = {
        {"cut short", text.substr(0, text.size() / 2), "not complete JSON"},
        {"a value edited", changed.dump(), "checksum does not match"},
        {"an unknown key", resealed(unknown), "not a saved value"},
        {"a value of another type", resealed(wrongType), "keeps int"},
        {"NaN", resealed(nan), "finite"},
        {"out of range", resealed(outOfRange), "32-bit"},
        {"a newer format", resealed(newer), "version 2"},
        {"empty", "", "not complete JSON"},
        // Nested far deeper than the format: refused before anything walks it.
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
        {"nested 100,000 deep in a value",
         "{\"format\": \"rocket-colony-save\", \"values\": {\"level\": " + std::string(100000, '[') +
             std::string(100000, ']') + "}, \"checksum\": \"sha256:00\"}",
         "nests deeper"},
    };
    std::vector<Edit> forged;
    // Resealed values the game itself never reaches: each named with its range.
    const struct {
        const char* key;
        const char* type;
        // A std::string because one row builds its text at run time: 3 << 20 is 3145728
        // characters, the number its refusal must name.
        std::string value;
        const char* says;
    } outside[] = {
        {"cash_Double", "double", "-1e+300", "cash_Double = -1E+300"},
        {"cash_Double", "double", "1.797e+308", "0 to 1E+100"},
        {"level", "int", "2147483647", "level = 2147483647 is outside what the game can reach (1 to 100)"},
        {"level", "int", "-5", "(1 to 100)"},
        {"level", "int", "0", "level = 0"},
        {"hardCurrency", "int", "-2147483648", "hardCurrency = -2147483648"},
        {"speedUpgradeLevel", "int", "2147483647", "speedUpgradeLevel = 2147483647"},
        {"offlineCashBonus", "int", "2147483647", "offlineCashBonus = 2147483647"},
        {"baseID", "int", "99", "baseID = 99 is outside what the game can reach (1 to 3)"},
        {"offlineEarningAwaySeconds", "float", "1e+30", "(0 to 172800)"},
        {"spaceStationLevel", "int", "106", "(0 to 105)"},
        {"lastTimestamp", "text", "yesterday", "a date-time"},
        {"experiment_group", "text", std::string(3 << 20, 'x'), "a text of 3145728 bytes"},
    };
    for (const auto& v : outside) {
        // A new copy of the good document for each row, so exactly one value is wrong and the
        // message can only be about that one.
        nlohmann::json j = doc;
        j["values"][v.key] = {{"type", v.type}, {"value", v.value}};
        forged.push_back({v.key, resealed(j), v.says});
    }
    std::vector<Edit> all(std::begin(edits), std::end(edits));
    all.insert(all.end(), forged.begin(), forged.end());
    // Taken once for all cases, because a refused import must leave the values as they were, so
    // the same text has to hold through the whole loop.
    const std::string before = d->execute("prefs");
    for (const auto& e : all) {
        SCOPED_TRACE(e.what);
        const fs::path bad = tmp_ / "bad.json";
        std::ofstream(bad, std::ios::trunc) << e.text;
        std::string answer = d->execute("save import " + bad.string());
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << answer;
        EXPECT_TRUE(contains(answer, e.says)) << answer;
        EXPECT_TRUE(contains(answer, "nothing was changed")) << answer;
        EXPECT_EQ(d->execute("prefs"), before);
    }
    // The ends of the ranges are what play reaches: a late game imports.
    nlohmann::json late = doc;
    // These rows are imported together in one file. Several sit exactly on an end named above:
    // spaceStationLevel 105 is accepted where 106 was refused, and 172800 away seconds closes the
    // range 0 to 172800.
    for (const auto& [key, type, value] :
         std::vector<std::array<std::string, 3>>{{"level", "int", "100"},
                                                 {"baseID", "int", "3"},
                                                 {"spaceStationLevel", "int", "105"},
                                                 {"alphaTroopLevel", "int", "100"},
                                                 {"cash_Double", "double", "1e+50"},
                                                 {"offlineEarningAwaySeconds", "float", "172800"},
                                                 {"offlineEarningFuel", "float", "17280"},
                                                 {"lastDailyReward", "int", "14"},
                                                 {"tutorialShown", "text", "3,1,12"},
                                                 {"incomeBoostEnd", "text", "3/14/2026 11:30:00 AM"}}) {
        late["values"][key] = {{"type", type}, {"value", value}};
    }
    const fs::path lateFile = tmp_ / "late.json";
    std::ofstream(lateFile) << resealed(late);
    EXPECT_EQ(d->execute("save import " + lateFile.string()), "ok");
    EXPECT_EQ(d->execute("get level"), "100");
    // Closing the game frees the folder for the save tool and finishes its own writes before the
    // file's bytes are taken for comparison.
    d.reset();
    const auto db = readBytes(dir() / "save.db");
    const fs::path bad = tmp_ / "bad.json";
    std::ofstream(bad, std::ios::trunc) << resealed(wrongType);
    ProgramRun cli = saveTool(dir(), {"import", bad.string()});
    EXPECT_EQ(cli.exitCode, 1);
    EXPECT_EQ(readBytes(dir() / "save.db"), db);
    // The deep file and a file whose read fails, from the command line too.
    for (const auto& [file, says] : std::vector<std::pair<std::string, std::string>>{
             {(tmp_ / "deep.json").string(), "nests deeper"}, {"/proc/self/mem", "cannot read"}}) {
        SCOPED_TRACE(file);
        // Only the nested case needs a file made. On Linux /proc/self/mem can be opened, but
        // reading from its start fails because nothing is mapped at address 0, so the error has to
        // come from the read and not from the open.
        if (file == (tmp_ / "deep.json").string()) std::ofstream(file) << edits[8].text;
        ProgramRun run = saveTool(dir(), {"import", file});
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_TRUE(contains(run.errors, says)) << run.errors;
        EXPECT_EQ(readBytes(dir() / "save.db"), db);
    }
}

TEST_F(SaveSafety, BackupsAreListedAndRestoreBringsAnEarlierGameBack) {
    playedGame(dir());
    // The backup taken at this start still holds level 5; level 9 is written after it, so
    // restoring that backup must undo the change.
    ProgramRun second = headless(dir(), {"set level 9", "quit"});  // starts with a backup of level 5
    ASSERT_EQ(second.exitCode, 0) << second.all();
    ProgramRun list = saveTool(dir(), {"backups"});
    ASSERT_EQ(list.exitCode, 0);
    std::string name;
    for (const auto& line : list.lines) {
        // Both parts must match, since other backups may be listed too. The name is the text
        // before the line's first space.
        if (contains(line, "-start") && contains(line, "level 5, cash 123456")) name = line.substr(0, line.find(' '));
    }
    ASSERT_FALSE(name.empty()) << list.all();
    ProgramRun restored = saveTool(dir(), {"restore", name});
    ASSERT_EQ(restored.exitCode, 0) << restored.all();
    EXPECT_TRUE(contains(restored.all(), "before-restore")) << restored.all();
    EXPECT_EQ(headless(dir(), {"get level", "quit"}).all(), "5\nok\n");
    // The game from before the restore is a backup too.
    EXPECT_TRUE(contains(saveTool(dir(), {"backups"}).all(), "before-restore  "));

    // An unknown name, one that climbs out of the backups folder, and one that begins like a real
    // backup before it climbs.
    for (const char* bad : {"nosuchbackup", "../save", "20261223-000000-start/../../x"}) {
        ProgramRun r = saveTool(dir(), {"restore", bad});
        EXPECT_EQ(r.exitCode, 1) << bad;
    }
}

// The store's values survive a backup whole, and the rolling backups stay bounded.
TEST_F(SaveSafety, RollingBackupsAreConsistentCopiesAndBounded) {
    fs::create_directories(dir());
    auto opened = SqliteStore::open(dir() / "save.db", SqliteStore::Mode::Obscured, dir() / "save.key");
    ASSERT_TRUE(opened.store) << opened.error;
    // Level 5 is committed and level 6 is left pending, so a copy that shows 6 would have picked
    // up an unfinished change.
    opened.store->setInt("level", 5);
    opened.store->commit();
    opened.store->setInt("level", 6);  // not committed: not in the backup
    SaveBackups backups(dir());
    // Eight backups are taken and five must remain. An empty answer means success, and any other
    // text would appear in the failure message.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(backups.takeFromStore(*opened.store, "start"), "");
    auto all = backups.list();
    ASSERT_EQ(all.size(), 5u);
    for (const auto& b : all) {
        EXPECT_EQ(b.level, 5) << b.name << " " << b.problem;
        EXPECT_EQ(b.kind.rfind("start", 0), 0u);
    }

    BackupSchedule schedule(backups, *opened.store);
    // The schedule is given its times by the caller, so minutes of play pass here without waiting
    // for them.
    const auto t0 = BackupSchedule::Clock::now();
    schedule.tick(t0);
    schedule.wait();
    EXPECT_EQ(backups.list(false).size(), 5u) << "nothing in the first minutes of play";
    for (int i = 1; i <= 6; ++i) {
        // Six ticks from 311 to 366 seconds after the first one. Although there are six, just one
        // backup of each kind may come of them.
        schedule.tick(t0 + std::chrono::minutes(5) + std::chrono::seconds(11 * i));
        schedule.wait();
    }
    std::vector<std::string> kinds;
    for (const auto& b : backups.list(false)) kinds.push_back(b.kind);
    for (const char* kind : {"recent", "hourly", "daily"}) {
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kind), 1) << kind;
    }
}

TEST_F(SaveSafety, DriverNumbersTextsAndLimits) {
    HeadlessDriver::Options o;
    o.skipIntro = true;
    o.clock = kClock;
    HeadlessDriver d(o);
    // What get prints, set accepts.
    for (const char* cash : {"1.79769313486232E+308", "-1.79769313486232E+308", "4.94065645841247E-324", "1E+15"}) {
        // The 15-digit form 1.79769313486232E+308 lies slightly above the largest double,
        // 1.7976931348623157E+308, and ordinary rounding would turn it into infinity. It must be
        // accepted all the same, while 1e309 below is refused.
        SCOPED_TRACE(cash);
        ASSERT_EQ(d.execute(std::string("set cash ") + cash), "ok");
        const std::string printed = d.execute("get cash");
        EXPECT_EQ(d.execute("set cash " + printed), "ok");
        EXPECT_EQ(d.execute("get cash"), printed);
    }
    for (const char* bad : {"set cash 1e309", "set cash inf", "set cash nan", "set maxFuel 1e39", "advance 333334",
                            "advance 1000000"}) {
        // An unusable number must be answered with an error. 1e39 fits a double but is beyond the
        // range of a float, about 3.4e38.
        EXPECT_EQ(d.execute(bad).rfind("error: ", 0), 0u) << bad;
    }
    // The clock stops short of the last date it knows, and keeps answering.
    int moves = 0;
    while (moves < 40 && d.execute("clock +10000000000") == "ok") ++moves;
    // 10,000,000,000 seconds are about 317 years, so 25 moves lead from 2026 to about 9948 and the
    // next would pass the year 9999. The limit of 40 ends the loop even if no move is refused.
    EXPECT_EQ(moves, 25);
    const std::string last = d.execute("clock");
    EXPECT_EQ(last.rfind("error", 0), std::string::npos) << last;
    EXPECT_EQ(d.execute("clock +10000000000").rfind("error: ", 0), 0u);
    EXPECT_EQ(d.execute("clock"), last) << "a refused clock move changes nothing";
    // A text that is not UTF-8 still gives valid JSON.
    ASSERT_EQ(d.execute("set tutorialShown a\xff\xfe"), "ok");
    // With exceptions turned off, invalid JSON gives a discarded value that the next line can
    // test, instead of a throw.
    auto prefs = nlohmann::json::parse(d.execute("prefs"), nullptr, false);
    ASSERT_FALSE(prefs.is_discarded());
    // The two bytes come back as visible escapes, so the string holds nine plain characters: the
    // letter a, then a backslash, x and two hex digits for each byte.
    EXPECT_EQ(prefs["tutorialShown"], "a\\xff\\xfe");
}

TEST_F(SaveSafety, CommandLineRefusesAnEmptySaveFolder) {
    // The empty folder name reaches the program as an argument of its own, not as a missing one.
    // Exit code 2 sets this apart from the 1 that a refused import, export or restore gives.
    ProgramRun r = runProgram({"headless", "--save-dir", ""}, {"quit"});
    EXPECT_EQ(r.exitCode, 2);
    ProgramRun s = runProgram({"save", "backups", "--save-dir", ""});
    EXPECT_EQ(s.exitCode, 2);
}

}  // namespace

/*
 * Checks the command line at two levels: the parsers called in-process, and the built program run
 * as a child process. The parser tests feed argument lists to CommandLine::parse and
 * Simulator::parse and compare the resulting fields or the exact error text, so rewording a
 * message means changing it here too. The last test goes through runGame, which starts the real
 * executable and hands back its exit status and both output streams. That test needs the program
 * built into the same directory as this test binary.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/Simulator.hpp"

namespace {

using Args = std::vector<std::string>;

// Every option that takes a value reads it the same from the next argument and after "=".
struct ValueCase {
    // Every word starting with "--" must be followed by its value, since the test joins the two;
    // other words, such as a mode name, stand alone.
    Args spaced;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    std::string (*read)(const CommandLine&);
    std::string expected;
};

TEST(CommandLineTest, EveryValueOptionTakesItsValueEitherWay) {
    const std::vector<ValueCase> cases = {
        {{"--save-dir", "/tmp/a b"}, [](const CommandLine& c) { return c.saveDir; }, "/tmp/a b"},
        {{"headless", "--seed", "42"}, [](const CommandLine& c) { return std::to_string(*c.seed); }, "42"},
        {{"headless", "--clock", "3/14/2026 9:30:00 AM"},
         [](const CommandLine& c) { return c.clock; },
         "3/14/2026 9:30:00 AM"},
        {{"--screenshot", "shot.png"}, [](const CommandLine& c) { return c.screenshotFile; }, "shot.png"},
        {{"--screenshot", "s.png", "--after", "1.5"},
         [](const CommandLine& c) { return std::to_string(c.screenshotAfter); },
         "1.500000"},
        {{"--scene", "Earth"}, [](const CommandLine& c) { return c.scene; }, "Earth"},
        {{"--size", "600x1000"},
         [](const CommandLine& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); },
         "600x1000"},
        {{"save", "backups", "--save-dir", "/s"}, [](const CommandLine& c) { return c.saveDir; }, "/s"},
        {{"notify", "--title", "Fuel=full", "--message", "Go"},
         [](const CommandLine& c) { return c.notifyTitle + "|" + c.notifyMessage; },
         "Fuel=full|Go"},
    };
    for (const ValueCase& c : cases) {
        // Each option of a case takes a value: "--opt VALUE" becomes "--opt=VALUE".
        Args joined;
        // The inner ++i consumes the value along with its option, so {"headless", "--seed", "42"}
        // becomes {"headless", "--seed=42"}. An option without a value at the end of a case would
        // read past the end of the list.
        for (size_t i = 0; i < c.spaced.size(); ++i) {
            const std::string& a = c.spaced[i];
            joined.push_back(a.rfind("--", 0) == 0 ? a + "=" + c.spaced[++i] : a);
        }
        for (const Args& args : {c.spaced, joined}) {
            const CommandLine cl = CommandLine::parse(args);
            SCOPED_TRACE(args.back());
            // Stops the test before the reader runs: the seed reader dereferences c.seed, which a
            // failed parse may leave unset.
            ASSERT_EQ(cl.error, "");
            EXPECT_EQ(c.read(cl), c.expected);
        }
    }
}

TEST(CommandLineTest, AValueAfterEqualsMayHoldEqualsAndMayBeEmpty) {
    // Only the first "=" separates name from value; the later one belongs to the scene's name.
    EXPECT_EQ(CommandLine::parse({"--scene=a=b"}).scene, "a=b");
    // An empty value is still a value: --save-dir refuses it by name.
    EXPECT_EQ(CommandLine::parse({"--save-dir="}).error, "--save-dir needs a folder, got an empty name");
}

TEST(CommandLineTest, MistakesAreNamed) {
    const std::vector<std::pair<Args, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus'"},
        {{"headless", "extra"}, "unknown argument 'extra'"},
        {{"--skip-intro=yes"}, "option '--skip-intro' takes no value"},
        {{"--fullscreen=1", "--gpu"}, "option '--fullscreen' takes no value"},
        {{"--save-dir"}, "--save-dir needs a folder"},
        {{"headless", "--seed=x"}, "--seed expects a whole number, got 'x'"},
        {{"--size=10x10"}, "--size expects WIDTHxHEIGHT from 90x160 to 8192x8192, got '10x10'"},
        {{"notify", "--message", "m"}, "notify needs --title TEXT"},
        {{"notify", "--title=t", "--urgent"}, "notify: unknown option '--urgent'"},
    };
    for (const auto& [args, error] : cases) EXPECT_EQ(CommandLine::parse(args).error, error) << args[0];
}

TEST(CommandLineTest, TheSimulatorReadsBothFormsToo) {
    Simulator::Options o;
    std::string why;
    ASSERT_TRUE(Simulator::parse({"--out=d", "--days=3", "--strategy", "roi", "--set=earth.x.y=2", "--list"}, o, why))
        << why;
    EXPECT_EQ(o.out, "d");
    EXPECT_EQ(o.profile.days, 3);
    ASSERT_EQ(o.sets.size(), 1u);
    EXPECT_EQ(o.sets[0], "earth.x.y=2");
    EXPECT_TRUE(o.list);
    Simulator::Options p;
    EXPECT_FALSE(Simulator::parse({"--out=d", "--keep-saves=no"}, p, why));
    EXPECT_EQ(why, "option '--keep-saves' takes no value");
}

// The program itself, beside this test binary in the build.
struct ProgramRun {
    // Stays -1 unless the program exited by itself, so a run ended by a signal matches no real
    // exit status.
    int status = -1;
    std::string out, err;
};

// Runs the program with its output sent to two temporary files and waits for it to end. Files,
// unlike pipes, cannot fill up and block the child while the parent is still waiting.
ProgramRun runGame(const Args& args) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string program = (self.parent_path() / "rocket-colony").string();
    // Writable arrays, because mkstemp replaces the X's in place; the finished names are used
    // again below to read and delete the files.
    char outName[] = "/tmp/rc-cl-out-XXXXXX", errName[] = "/tmp/rc-cl-err-XXXXXX";
    const int outFd = ::mkstemp(outName), errFd = ::mkstemp(errName);
    ProgramRun r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(outFd, 1);
        ::dup2(errFd, 2);
        // execv wants a null-terminated array of pointers. These point into program and args,
        // which live until the call replaces the process. If execv fails, _exit ends the child
        // with 127 without running the test binary's exit handlers or flushing its copied buffers.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Opens the file anew by name, so reading starts at the beginning wherever the child's writes
    // left the shared descriptor. The file is deleted afterwards, and one that cannot be opened
    // reads as empty text.
    auto slurp = [](const char* name) {
        std::string text;
        if (FILE* f = std::fopen(name, "r")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
            std::fclose(f);
        }
        std::remove(name);
        return text;
    };
    ::close(outFd);
    ::close(errFd);
    r.out = slurp(outName);
    r.err = slurp(errName);
    return r;
}

TEST(CommandLineTest, TheProgramAnswersWithTheConventionalStatusAndTexts) {
    const ProgramRun version = runGame({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match only at the start, making this a prefix test that leaves the
    // version itself open.
    EXPECT_EQ(version.out.rfind("rocket-colony ", 0), 0u) << version.out;

    const ProgramRun help = runGame({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* mode : {"headless", "save export", "simulate", "--screenshot", "--version", "Exit status"})
        EXPECT_NE(help.out.find(mode), std::string::npos) << mode;

    // A usage error: the reason, one line of usage and where to read more, on stderr alone.
    for (const Args& args : {Args{"--bogus"}, Args{"headless", "--seed=x"}, Args{"simulate", "--bogus"}}) {
        const ProgramRun bad = runGame(args);
        EXPECT_EQ(bad.status, 2) << args.back();
        EXPECT_EQ(bad.out, "");
        // Three newlines mean three complete lines; the leading newline in the next search ensures
        // that the usage line is not the first.
        ASSERT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 3) << bad.err;
        EXPECT_NE(bad.err.find("\nusage: rocket-colony"), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find("--help' for more information.\n"), std::string::npos) << bad.err;
    }
}

}  // namespace

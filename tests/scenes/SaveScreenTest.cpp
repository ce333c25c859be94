// The saved-game screen of the settings, the way a player uses it in the window.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameSession.hpp"
#include "app/HeadlessDriver.hpp"
#include "app/SaveTools.hpp"
#include "app/WindowApp.hpp"
#include "platform/engine/Log.hpp"
#include "platform/store/StoreTestFiles.hpp"

namespace fs = std::filesystem;

namespace {

// Each test plays a real game on a save folder of its own, through the same buttons and file drops
// a player has. Helpers come in two strengths: open returns while the game is still loading, and
// start also waits for the launch scene with the intro skipped.
class SaveScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The echo setting is shared by the whole test program, so TearDown turns it back on. It
        // does so after closing the game, which keeps the shutdown quiet too.
        Log::setEchoToStderr(false);
        start(tmp_ / "save");
    }
    void TearDown() override {
        driver.reset();
        Log::setEchoToStderr(true);
    }
    void start(const fs::path& dir) {
        open(dir, true);
        ASSERT_TRUE(waitForScene("Earth")) << run("scene");
    }
    // A game on that folder, still loading; a new player's when not past the intro.
    void open(const fs::path& dir, bool skipIntro) {
        // The running game is closed before the next one is built. Assigning the new driver alone
        // would construct it while the old one still held its save.
        driver.reset();
        HeadlessDriver::Options o;
        o.saveDir = dir.string();
        // A fixed clock keeps everything that depends on the date the same on every run.
        o.clock = "3/14/2026 9:30:00 AM";
        o.skipIntro = skipIntro;  // past the tutorial and today's daily reward
        driver = std::make_unique<HeadlessDriver>(o);
    }
    std::string run(const std::string& command) { return driver->execute(command); }
    bool waitForScene(const std::string& scene) {
        // The wait gives up after 600 frames, 20 seconds at 1/30 s each. It reports the result and
        // does not fail by itself, so callers can also use it as a condition.
        for (int i = 0; i < 600 && run("scene") != scene; ++i) run("frames 1");
        return run("scene") == scene;
    }
    void openSaveScreen() {
        ASSERT_EQ(run("click showSettingsUI"), "ok");
        ASSERT_EQ(run("click showSaveUI"), "ok");
        ASSERT_EQ(run("active saveUI"), "true");
    }
    std::string exportPath() {
        const std::string status = run("label saveStatusLabel");
        const std::string prefix = "Exported to ";
        // This is not a fatal assertion because gtest allows those only in functions returning
        // void. A status shorter than the 12-character prefix makes substr throw, which also fails
        // the test.
        EXPECT_EQ(status.rfind(prefix, 0), 0u) << status;
        return status.substr(prefix.size());
    }

    // Declared before the driver, so it is destroyed after it and the game does not outlive its
    // folder.
    TempFolder tmp_;
    std::unique_ptr<HeadlessDriver> driver;
};

TEST_F(SaveScreenTest, ExportThenImportBringsTheExportedGameBackAfterAConfirmation) {
    ASSERT_EQ(run("set level 7"), "ok");
    ASSERT_EQ(run("set cash 4321"), "ok");
    openSaveScreen();
    ASSERT_EQ(run("click saveExportButton"), "ok");
    const std::string file = exportPath();
    EXPECT_TRUE(SaveTools::checkExportFile(file).ok());

    // The running game is moved away from the exported one, so level 2 and level 7 show which of
    // them is in force after each answer.
    ASSERT_EQ(run("set level 2"), "ok");
    ASSERT_EQ(run("click saveImportButton"), "ok");
    EXPECT_EQ(run("active saveImportConfirm"), "true");
    EXPECT_NE(run("label saveImportConfirmLabel").find(fs::path(file).filename().string()), std::string::npos);
    // Cancel changes nothing.
    ASSERT_EQ(run("click saveImportNoButton"), "ok");
    EXPECT_EQ(run("active saveImportConfirm"), "false");
    EXPECT_EQ(run("get level"), "2");

    ASSERT_EQ(run("click saveImportButton"), "ok");
    ASSERT_EQ(run("click saveImportYesButton"), "ok");
    // The imported values are in place right after the answer. They are checked once more after
    // the reload, which must not bring the old game back.
    EXPECT_EQ(run("get level"), "7");
    EXPECT_EQ(run("get cash"), "4321");
    // The import reloads the game. The second half of the condition covers a loading scene that
    // was not seen by the wait.
    ASSERT_TRUE(waitForScene("Loading") || run("scene") == "Earth");
    ASSERT_TRUE(waitForScene("Earth"));
    EXPECT_EQ(run("get level"), "7");
    // The game from before the import is a backup, and the screen names the latest.
    auto backups = nlohmann::json::parse(run("save backups"));
    // Reading the last element of an empty array is not allowed, so this has to stop the test
    // first.
    ASSERT_FALSE(backups.empty());
    EXPECT_NE(backups.back()["name"].get<std::string>().find("before-import"), std::string::npos);
    // The backup holds level 2, the game as it was just before the import and not the exported
    // one.
    EXPECT_EQ(backups.back()["level"], 2);
    openSaveScreen();
    EXPECT_EQ(run("label saveBackupLabel"), "Latest backup: " + backups.back()["time"].get<std::string>());
    EXPECT_EQ(run("label settingsBackupLabel"), run("label saveBackupLabel"));
}

TEST_F(SaveScreenTest, ADroppedFileIsImportedOnlyAfterTheQuestionAndABadOneChangesNothing) {
    ASSERT_EQ(run("set level 9"), "ok");
    // The spaces in the name check that the commands take the rest of the line as one path.
    const fs::path good = tmp_ / "moved from another machine.json";
    ASSERT_EQ(run("save export " + good.string()), "ok");
    ASSERT_EQ(run("set level 3"), "ok");

    const fs::path bad = tmp_ / "bad.json";
    // The closing brace is left out, so the JSON cannot be parsed. The temporary stream is closed
    // at the end of the statement, so the text is on disk before the drop.
    std::ofstream(bad) << "{\"format\": \"rocket-colony-save\"";
    ASSERT_EQ(run("drop " + bad.string()), "ok");
    EXPECT_EQ(run("active saveUI"), "true");
    // The question comes up even for a broken file. It is turned down only after the yes, with a
    // reason in the status line.
    EXPECT_EQ(run("active saveImportConfirm"), "true");
    ASSERT_EQ(run("click saveImportYesButton"), "ok");
    EXPECT_EQ(run("label saveStatusLabel").rfind("Not imported: ", 0), 0u) << run("label saveStatusLabel");
    EXPECT_EQ(run("get level"), "3");

    ASSERT_EQ(run("drop " + good.string()), "ok");
    EXPECT_EQ(run("get level"), "3") << "nothing before the player says yes";
    EXPECT_NE(run("label saveImportConfirmLabel").find("moved from another machine.json"), std::string::npos);
    ASSERT_EQ(run("click saveImportYesButton"), "ok");
    EXPECT_EQ(run("get level"), "9");
}

// A new game's first tutorial panel keeps the settings shut: a file dropped then is not
// lost, its question opens as soon as the panel has closed.
TEST_F(SaveScreenTest, AFileDroppedWhileATutorialPanelShowsIsAskedAboutOnceThePanelCloses) {
    ASSERT_EQ(run("set cash 12345"), "ok");
    ASSERT_EQ(run("set level 3"), "ok");
    const fs::path file = tmp_ / "from the desktop.json";
    ASSERT_EQ(run("save export " + file.string()), "ok");

    // The second game gets an empty folder and keeps its intro. The export lies outside both save
    // folders, as a file from elsewhere would.
    open(tmp_ / "new", false);
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("frames 3"), "ok");
    ASSERT_EQ(run("active 1 Welcome"), "true");

    ASSERT_EQ(run("drop " + file.string()), "ok");
    // These frames give a question that opens too early the time to show itself.
    ASSERT_EQ(run("frames 10"), "ok");
    EXPECT_EQ(run("active saveImportConfirm"), "false") << "not under the panel, where nobody can answer it";
    EXPECT_EQ(run("active 1 Welcome"), "true");
    EXPECT_EQ(run("get level"), "1");

    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    // Closing the panel opens the settings together with the waiting question, without a second
    // drop.
    EXPECT_EQ(run("active settingsUI"), "true");
    EXPECT_EQ(run("active saveImportConfirm"), "true");
    EXPECT_NE(run("label saveImportConfirmLabel").find("from the desktop.json"), std::string::npos);
    ASSERT_EQ(run("click saveImportYesButton"), "ok");
    EXPECT_EQ(run("get cash"), "12345");
    EXPECT_EQ(run("get level"), "3");
    ASSERT_TRUE(waitForScene("Loading") || run("scene") == "Earth");
    ASSERT_TRUE(waitForScene("Earth"));
    EXPECT_EQ(run("get level"), "3");
}

// Dropped while the game is still loading: the new game's first panel shows, then the question.
TEST_F(SaveScreenTest, AFileDroppedWhileTheGameLoadsIsAskedAboutAfterTheFirstTutorialPanel) {
    ASSERT_EQ(run("set level 4"), "ok");
    const fs::path file = tmp_ / "early.json";
    ASSERT_EQ(run("save export " + file.string()), "ok");
    open(tmp_ / "new", false);
    // The drop has to happen in this scene for the test to mean anything, so a game that is
    // already further on stops it here.
    ASSERT_EQ(run("scene"), "Loading");
    ASSERT_EQ(run("drop " + file.string()), "ok");
    ASSERT_TRUE(waitForScene("Earth"));
    ASSERT_EQ(run("frames 10"), "ok");
    EXPECT_EQ(run("active 1 Welcome"), "true");
    EXPECT_EQ(run("active saveImportConfirm"), "false");
    ASSERT_EQ(run("click tutorialNextButtonOnClick"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("active saveImportConfirm"), "true");
    EXPECT_NE(run("label saveImportConfirmLabel").find("early.json"), std::string::npos);
    ASSERT_EQ(run("click saveImportYesButton"), "ok");
    EXPECT_EQ(run("get level"), "4");
}

TEST_F(SaveScreenTest, ImportWithoutAnExportSaysWhereToPutOne) {
    openSaveScreen();
    ASSERT_EQ(run("click saveImportButton"), "ok");
    EXPECT_EQ(run("active saveImportConfirm"), "false");
    const std::string status = run("label saveStatusLabel");
    EXPECT_NE(status.find((tmp_ / "save" / "exports").string()), std::string::npos) << status;
    EXPECT_NE(status.find("Drop one onto the window"), std::string::npos) << status;
}

// A full disk shows the banner until a save succeeds again.
TEST_F(SaveScreenTest, TheBannerShowsWhileProgressIsNotBeingSaved) {
    // This check stands before the skips so that it also runs without root.
    EXPECT_EQ(run("active saveBanner"), "false");
    if (::getuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    const fs::path mnt = tmp_ / "disk";
    fs::create_directory(mnt);
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    struct Unmount {
        fs::path p;
        // The destructor also runs when an assertion leaves the test early. The game may then
        // still have files open, and MNT_DETACH unhooks the mount even while it is busy.
        ~Unmount() { ::umount2(p.c_str(), MNT_DETACH); }
    } unmount{mnt};
    start(mnt / "save");
    {
        // Written after the game has started, so its save already exists on the small disk. The
        // loop ends when a write fails for lack of space, at most 4096 blocks of 4096 bytes on 16
        // MiB.
        std::ofstream filler(mnt / "filler", std::ios::binary);
        std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    EXPECT_EQ(run("set cash 5").rfind("error: not saved: ", 0), 0u);
    ASSERT_EQ(run("frames 20"), "error: not saved: database or disk is full (the game keeps the change and tries again)");
    EXPECT_EQ(run("active saveBanner"), "true");
    EXPECT_EQ(run("label saveBannerLabel").rfind("Progress is not being saved: ", 0), 0u);
    // Freeing the space is all that is done here. The next frames must save the pending change
    // without another command and take the banner down.
    fs::remove(mnt / "filler");
    ASSERT_EQ(run("frames 20"), "ok");
    EXPECT_EQ(run("active saveBanner"), "false");
    // The game is closed before the guard unmounts the disk it saves to.
    driver.reset();
}

// The errors are built by hand, so none of these folders has to exist. A missing key offers a new
// game and points to the backups folder; an unreadable save passes on its own message and makes no
// such offer.
TEST(SaveProblemDialog, NamesTheFolderAndOffersANewGameOnlyWhenTheKeyIsMissing) {
    const SaveOpenError key(SaveOpenError::Cause::KeyMissing, "/home/p/.local/share/rocket-colony", "the key is missing");
    const auto k = saveProblemDialog(key);
    EXPECT_TRUE(k.offersNewGame);
    EXPECT_NE(k.message.find("/home/p/.local/share/rocket-colony/backups"), std::string::npos) << k.message;
    const SaveOpenError io(SaveOpenError::Cause::Unreadable, "/x", "The saved game in /x cannot be used: disk I/O error");
    const auto i = saveProblemDialog(io);
    EXPECT_FALSE(i.offersNewGame);
    EXPECT_NE(i.message.find("disk I/O error"), std::string::npos);
    EXPECT_EQ(saveProblemDialog(SaveOpenError(SaveOpenError::Cause::InUse, "/x", "in use")).title,
              "Rocket Colony is already running");
}

}  // namespace

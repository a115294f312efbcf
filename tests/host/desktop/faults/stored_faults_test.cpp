// Each way a stored file can be damaged, met as a player meets it: on the data folder of a
// player with 250,000 coins, the game is started, then started again, and the coins it shows
// are read from its log.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/desktop/faults/player_folder.h"

namespace {

using faulttest::PlayerFolder;
namespace fs = std::filesystem;

// Ways a file is damaged; each leaves the old text at hand for the checks.
struct Damage {
    const char* name;
    // Expects a file that exists and is not empty, and leaves the damage under the same path.
    std::function<void(const std::string& path)> apply;
    bool needsPermissions;  // root reads every file, so "no read permission" needs another user
};

// Whatever stands at the path, be it a file, a folder or a link, is removed first, so the text
// lands in a new regular file and is never written through a link. Binary mode keeps the bytes
// exactly as given.
void rewrite(const std::string& path, const std::string& text) {
    fs::remove_all(path);
    std::ofstream(path, std::ios::binary) << text;
}

// One list shared by the tests for the coin record, the settings and the Classic save, built on
// first use. A new entry is therefore tried on all three. The garbage entry passes its length, 12,
// because the text holds a zero byte that would otherwise end it early.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> list = {
        {"emptied", [](const std::string& p) { rewrite(p, ""); }, false},
        {"truncated",
         [](const std::string& p) {
             const std::string text = platform_test::readFile(p);
             rewrite(p, text.substr(0, text.size() / 2));
         },
         false},
        {"one byte flipped",
         [](const std::string& p) {
             std::string text = platform_test::readFile(p);
             // The middle byte becomes 'A', or 'B' if it was 'A' already, so the content changes
             // whatever it was while the length stays the same.
             text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
             rewrite(p, text);
         },
         false},
        {"garbage", [](const std::string& p) { rewrite(p, std::string("\x01\xff garbage\0x", 12)); },
         false},
        {"a folder",
         [](const std::string& p) {
             fs::remove_all(p);
             // The entry inside matters: a folder that is not empty can neither be deleted by a
             // plain rmdir nor replaced by renaming a file over it.
             fs::create_directories(p + "/inside");
         },
         false},
        {"a link to itself",
         [](const std::string& p) {
             fs::remove_all(p);
             // The target is the link's own name in the same folder, so opening it goes round in
             // circles and fails, although the link itself exists.
             fs::create_symlink(fs::path(p).filename(), p);
         },
         false},
        {"no read permission", [](const std::string& p) { ::chmod(p.c_str(), 0); }, true},
    };
    return list;
}

// The superuser can read a file whatever its mode says, so as root the chmod damage would do
// nothing and the tests skip it.
bool canTakePermissionsAway() {
    return ::geteuid() != 0;
}

// Follows one damaged record over two starts: the first reports it and moves it aside, the second
// must stay quiet and change nothing.
TEST(StoredFaults, ADamagedCoinRecordIsSetAsideOnceAndPlayGoesOn) {
    for (const Damage& damage : damages()) {
        if (damage.needsPermissions && !canTakePermissionsAway()) continue;
        SCOPED_TRACE(damage.name);
        PlayerFolder folder;
        folder.givePlayer();
        damage.apply(folder.coinRecordFile());

        const hosttest::ProcessResult first = folder.play();
        ASSERT_EQ(first.exitCode, 0) << first.err;
        // Neither the 250,000 coins of the lost record nor the 50,000 that a new player gets.
        EXPECT_EQ(PlayerFolder::coinsShown(first.err), 0);
        EXPECT_EQ(PlayerFolder::count(first.err, "the coin record cannot be read"), 1u);
        const std::vector<std::string> aside = folder.filesNamed("totalCoin.damaged-");
        // The list of names is kept for the second start, which must find exactly the same file
        // and add no other.
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept, under another name";
        EXPECT_EQ(PlayerFolder::count(first.err, "terminate called"), 0u);

        const hosttest::ProcessResult second = folder.play();  // a restart
        ASSERT_EQ(second.exitCode, 0) << second.err;
        // The record is now missing, as it is for a new player, yet the coins must stay 0 and not
        // turn into a welcome gift.
        EXPECT_EQ(PlayerFolder::coinsShown(second.err), 0);
        EXPECT_EQ(PlayerFolder::count(second.err, "cannot be read"), 0u);
        EXPECT_EQ(folder.filesNamed("totalCoin.damaged-"), aside);
        EXPECT_FALSE(fs::exists(folder.coinRecordFile())) << "no welcome coins over it";
    }
}

// Settings and coins are stored in separate files, so damage to the first must leave the second as
// it was, on the first start and again on the next.
TEST(StoredFaults, ADamagedSettingsFileNeverCostsTheCoins) {
    for (const Damage& damage : damages()) {
        if (damage.needsPermissions && !canTakePermissionsAway()) continue;
        SCOPED_TRACE(damage.name);
        PlayerFolder folder;
        folder.givePlayer();
        // The raw bytes are compared later and not just the amount, so even a rewrite of the
        // record with the same coins would fail.
        const std::string record = platform_test::readFile(folder.coinRecordFile());
        damage.apply(folder.dataFile("UserDefault.json"));
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first start" : "restart");
            const hosttest::ProcessResult r = folder.play();
            ASSERT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(PlayerFolder::coinsShown(r.err), faulttest::PLAYER_COINS);
            EXPECT_EQ(platform_test::readFile(folder.coinRecordFile()), record);
            // None is fine too, since some of the damages leave a path that can be written again.
            EXPECT_LE(PlayerFolder::count(r.err, "UserDefault::flush failed"), 1u)
                << "a settings file that cannot be written is reported once";
        }
    }
}

struct IdCase {
    const char* name;
    // Changes one or both id copies of a player set up by givePlayer.
    std::function<void(PlayerFolder&)> damage;
    int coinsShown;
    const char* logged;  // a line the host writes about it, or null
};

// The coin record is bound to the device id, so the amount shown tells which copy the game settled
// on: 250,000 if it found the right id, 0 if no copy held one.
TEST(StoredFaults, TheDeviceIdCopyWhoseSavesDecodeIsUsedAndNoIdFileIsWrittenOver) {
    // The cases capture this function and the next by reference, so both must live as long as the
    // list.
    auto first = [](PlayerFolder& f) { return f.hostFile("device-id"); };
    auto second = [](PlayerFolder& f) { return f.hostFile("storage/device-id.copy"); };
    // The changed copies still look like ids and differ from the right one in a single digit, the
    // first (0 to 1) or the last (f to e). Their form gives nothing away; only trying them on the
    // saves does.
    const std::vector<IdCase> cases = {
        {"first copy emptied", [&](PlayerFolder& f) { rewrite(first(f), ""); },
         faulttest::PLAYER_COINS, "cannot read device-id (the file holds no id)"},
        {"first copy one byte changed",
         [&](PlayerFolder& f) { rewrite(first(f), "1123456789abcdef0123456789abcdef\n"); },
         faulttest::PLAYER_COINS, "since the saves are bound to it"},
        {"first copy a folder",
         [&](PlayerFolder& f) {
             // The file has to go first, because a folder cannot be created where a file stands.
             fs::remove(first(f));
             fs::create_directories(first(f));
         },
         faulttest::PLAYER_COINS, "cannot read device-id (Is a directory)"},
        {"second copy one byte changed",
         [&](PlayerFolder& f) { rewrite(second(f), "0123456789abcdef0123456789abcdee\n"); },
         faulttest::PLAYER_COINS, "hold different device ids"},
        {"second copy missing (an older data folder)",
         [&](PlayerFolder& f) { fs::remove(second(f)); }, faulttest::PLAYER_COINS, nullptr},
        {"both emptied",
         [&](PlayerFolder& f) {
             rewrite(first(f), "");
             rewrite(second(f), "");
         },
         0, "the device id cannot be read"},
    };
    for (const IdCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFolder folder;
        folder.givePlayer();
        c.damage(folder);
        std::vector<std::string> before;
        // "-" marks a copy that is missing or is a folder. An emptied file is recorded as empty
        // text, so it still counts as a file that must not change.
        for (const std::string& path : {first(folder), second(folder)})
            before.push_back(fs::is_regular_file(path) ? platform_test::readFile(path) : "-");

        const hosttest::ProcessResult r = folder.play();
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(PlayerFolder::coinsShown(r.err), c.coinsShown);
        if (c.logged) {
            EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err;
        }
        std::size_t i = 0;
        for (const std::string& path : {first(folder), second(folder)}) {
            // A copy that was a file keeps its exact bytes, even when they are wrong. A missing
            // copy must have been written anew with the right id, and a folder is left alone.
            if (before[i] != "-") {
                EXPECT_EQ(platform_test::readFile(path), before[i]) << path;
            } else if (!fs::is_directory(path)) {
                EXPECT_EQ(platform_test::readFile(path), std::string(faulttest::DEVICE_ID) + "\n")
                    << "a missing copy is written from the other";
            }
            ++i;
        }
        // The damaged copies were not mended, so the second start meets them again and must reach
        // the same amount.
        const hosttest::ProcessResult again = folder.play();
        ASSERT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(PlayerFolder::coinsShown(again.err), c.coinsShown);
    }
}

struct FolderCase {
    const char* file;     // below the host's folder
    const char* logged;   // the line naming it and what to do
};

TEST(StoredFaults, AFolderInPlaceOfAStoredFileIsNamedInOneLineAndTheGameRuns) {
    const FolderCase cases[] = {
        {"store-catalogue.json", "cannot read store-catalogue.json (Is a directory); mend or remove it"},
        {"remote-config.json", "cannot read remote-config.json (Is a directory); mend or remove it"},
        {"push-token-stored", "cannot read push-token-stored (Is a directory); remove it"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.file);
        PlayerFolder folder;
        folder.givePlayer();
        // The folder has something in it, so the host cannot clear it away with a plain delete.
        fs::create_directories(folder.hostFile(c.file) + "/inside");
        const hosttest::ProcessResult r = folder.play();
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(PlayerFolder::coinsShown(r.err), faulttest::PLAYER_COINS);
        // At least once, since the host may try to read the file more than once in a run.
        EXPECT_GE(PlayerFolder::count(r.err, c.logged), 1u) << r.err;
        EXPECT_EQ(PlayerFolder::count(r.err, "terminate called"), 0u);
    }
}

// Only the Classic save is damaged here. It must be set aside like a damaged coin record, while
// the coin record beside it stays good.
TEST(StoredFaults, ADamagedClassicSaveIsSetAsideAndANewGameStarts) {
    for (const Damage& damage : damages()) {
        if (damage.needsPermissions && !canTakePermissionsAway()) continue;
        SCOPED_TRACE(damage.name);
        PlayerFolder folder;
        folder.givePlayer();
        const std::string save = folder.hostFile("storage/classicData");
        rewrite(save, folder.coinRecord(1));  // a save of the right shape, then damaged
        damage.apply(save);
        // The bot presses Classic, which reads the save.
        const hosttest::ProcessResult r =
            folder.start(CORUNDEX_AUTOPLAY_EXECUTABLE,
                         {"--autoplay", "classic", "--headless", "--minutes", "0.1",
                          "--no-cloud"})
                ->wait();
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find("the saved Classic game cannot be read"), std::string::npos);
        EXPECT_EQ(folder.filesNamed("classicData.damaged-").size(), 1u);
        // value_or(0) makes a missing or unreadable coin record fail as well. More coins than at
        // the start are allowed, because the bot has been playing.
        EXPECT_GE(folder.storedCoins().value_or(0), faulttest::PLAYER_COINS);
    }
}

TEST(StoredFaults, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    PlayerFolder folder;
    folder.givePlayer();
    // Without --frames the game goes on until it gets the signal below.
    auto running = folder.start(CORUNDEX_EXECUTABLE, {"--headless", "--no-cloud"}, "first");
    // Polls the log up to 200 times, 20 ms apart, so for about 4 seconds, and stops as soon as the
    // line appears. The second game must not start before the first is up.
    for (int i = 0; i < 200 && running->errorsSoFar().find("DesktopHost: started") ==
                                   std::string::npos;
         ++i)
        ::usleep(20000);
    // The loop also ends when the time is up, so the line is looked for once more.
    ASSERT_NE(running->errorsSoFar().find("DesktopHost: started"), std::string::npos);

    // With 10 frames this run ends soon even if it is wrongly let in.
    const hosttest::ProcessResult second = folder.play(10);
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("the game is already running"), std::string::npos) << second.err;

    // The game has to handle SIGTERM and leave with 0. Waiting for its end comes before the next
    // start, which needs the folder free.
    running->signal(SIGTERM);
    EXPECT_EQ(running->wait().exitCode, 0);
    const hosttest::ProcessResult after = folder.play();
    EXPECT_EQ(after.exitCode, 0) << "the lock goes with the game";
    EXPECT_EQ(PlayerFolder::coinsShown(after.err), faulttest::PLAYER_COINS);
}

// The shell ignores XFSZ, and an ignored signal stays ignored across exec. A write over the limit
// then fails with an error the game can handle, where the signal would otherwise kill it.
TEST(StoredFaults, AFullDiskAtTheFirstRunIsToldOnceAndTheWelcomeCoinsComeAtTheNextStart) {
    PlayerFolder folder;  // a new player
    // No file of the game may grow: every save fails as on a full disk. Its log goes through
    // a pipe to a process without the limit.
    const hosttest::ProcessResult full =
        folder
            .start("/bin/sh", {"-c", std::string("trap '' XFSZ; (ulimit -f 0; exec ") +
                                         CORUNDEX_EXECUTABLE +
                                         " --headless --frames 200 --no-cloud) 2>&1 | cat >&2"})
            ->wait();
    ASSERT_EQ(full.exitCode, 0) << full.err;
    // The welcome coins are shown although they could not be stored.
    EXPECT_EQ(PlayerFolder::coinsShown(full.err), 50000);
    EXPECT_EQ(PlayerFolder::count(full.err, "GameBaseLayer::onFailSaveGameData totalCoin"), 1u)
        << full.err;
    // No record may be left on disk, or the next start would not see a new player.
    EXPECT_FALSE(folder.storedCoins());

    // The same folder, now without the limit.
    const hosttest::ProcessResult next = folder.play();
    ASSERT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(PlayerFolder::coinsShown(next.err), 50000);
    // An empty optional never equals a number, so this also fails if the record is still missing.
    EXPECT_EQ(folder.storedCoins(), 50000);
    EXPECT_TRUE(folder.temporaryFiles().empty());
}

}  // namespace

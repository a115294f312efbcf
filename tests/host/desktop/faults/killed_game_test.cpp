// The game killed (SIGKILL) at random moments while the bot plays, then started again: every
// restart starts, shows the coins last saved, and finds no half-written file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>

#include "frame/storage/json_access.h"
#include "tests/host/desktop/faults/player_folder.h"

namespace {

using faulttest::PlayerFolder;

// An unset or empty variable gives the fallback. Other text goes through atoi, so "5" gives 5 and
// text that does not begin with a number gives 0.
int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Every file the game and its host keep that is JSON parses (JSON lines: every line).
void expectWholeJsonFiles(const PlayerFolder& folder) {
    for (const char* name : {"UserDefault.json", "desktop-host/leaderboards.json",
                             "desktop-host/cloud-account.json"}) {
        engine::StoredFile file = engine::readStoredFile(folder.dataFile(name));
        // A kill can come before a file was first written, so a missing file is fine; one that
        // exists but cannot be read or parsed is not.
        if (file.isAbsent()) continue;
        Json::Value value;
        EXPECT_TRUE(file.isRead() && frame::json::parse(file.text, value)) << name;
    }
    engine::StoredFile ledger = engine::readStoredFile(folder.hostFile("purchases.jsonl"));
    std::size_t start = 0;
    while (ledger.isRead() && start < ledger.text.size()) {
        std::size_t end = ledger.text.find('\n', start);
        // This must stop the function: npos + 1 wraps round to 0, and the loop would start over
        // without end.
        ASSERT_NE(end, std::string::npos) << "the ledger ends in a whole line";
        Json::Value line;
        EXPECT_TRUE(frame::json::parse(ledger.text.substr(start, end - start), line));
        start = end + 1;
    }
}

TEST(KilledGame, EveryRestartShowsTheCoinsLastSavedAndFindsNoHalfWrittenFile) {
    const int kills = fromEnvironment("CORUNDEX_KILLS", 20);
    // The shift drops one bit, so the random value fits a non-negative int: 0xffffffff becomes
    // 0x7fffffff.
    const unsigned seed = static_cast<unsigned>(
        fromEnvironment("CORUNDEX_KILL_SEED", static_cast<int>(std::random_device()() >> 1)));
    // Printed so that the kill moments of a failed run can be repeated by setting
    // CORUNDEX_KILL_SEED.
    std::printf("KilledGame: %d kills, CORUNDEX_KILL_SEED=%u\n", kills, seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> moment(100, 1500);  // milliseconds of play

    PlayerFolder folder;
    folder.givePlayer();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        auto game = folder.start(
            CORUNDEX_AUTOPLAY_EXECUTABLE,
            {"--autoplay", "both", "--headless", "--minutes", "60", "--seed",
             std::to_string(kill + 1), "--no-cloud"},
            "play");
        ::usleep(static_cast<useconds_t>(moment(random)) * 1000);
        game->signal(SIGKILL);
        const hosttest::ProcessResult killed = game->wait();
        // 128 + 9 = 137 shows that the signal ended the game; a bot that had stopped by itself
        // would report its own code.
        EXPECT_EQ(killed.exitCode, 128 + SIGKILL) << killed.err;

        // Read after the killed game is gone and before the restart, so no process is writing the
        // record and the restart cannot have changed it.
        const std::optional<int> saved = folder.storedCoins();
        ASSERT_TRUE(saved) << "the coin record is always whole";
        std::printf("KilledGame: kill %d left %d coins saved\n", kill + 1, *saved);
        expectWholeJsonFiles(folder);

        const hosttest::ProcessResult restart = folder.play();
        ASSERT_EQ(restart.exitCode, 0) << restart.err;
        EXPECT_EQ(PlayerFolder::coinsShown(restart.err), *saved);
        EXPECT_EQ(PlayerFolder::count(restart.err, "cannot be read"), 0u) << restart.err;
        // Checked only after the restart: a kill may leave a temporary file, but the next start
        // has to clear it away.
        EXPECT_EQ(folder.temporaryFiles(), std::vector<std::string>{});
    }
}

}  // namespace

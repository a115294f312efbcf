// Two runs of every stage write the same files, byte for byte.
#include <gtest/gtest.h>

#include <thread>

#include "assetgen_test_support.h"

using namespace assetgen_test;

TEST(Determinism, TwoRunsWriteIdenticalTrees) {
    TempDir dir;
    std::string settings = dir.write("settings.json", R"({"encryptKey1": "same-", "encryptKey2": "every-run", "buzzariaEncryptKey1": "saga-", "buzzariaEncryptKey2": "each-run"})");
    std::vector<std::thread> runs;
    // Slots start at -1, so a stage that stores no status fails the check below. Stage i of run 1
    // writes slot size + i; no two threads share a slot, so no lock is needed.
    std::vector<int> status(2 * stages().size(), -1);
    for (int run = 0; run < 2; ++run)
        for (std::size_t i = 0; i < stages().size(); ++i)
            runs.emplace_back([&, run, i] {
                const std::string tag = std::to_string(run) + stages()[i].name;
                status[run * stages().size() + i] =
                    runStage(stages()[i], dir.at("run" + std::to_string(run)), settings, dir.at(tag + ".log"));
            });
    for (std::thread& t : runs) t.join();
    for (int s : status) ASSERT_EQ(s, 0);
    auto first = readTree(dir.at("run0"));
    auto second = readTree(dir.at("run1"));
    ASSERT_GT(first.size(), 250u);
    // Equal counts plus a match for each path of the first tree prove that both hold the same
    // paths; the loop alone would miss a file written only by the second run.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        auto other = second.find(path);
        ASSERT_NE(other, second.end()) << path;
        EXPECT_TRUE(bytes == other->second) << path << " differs between runs";
    }
}

// One change of the saga lives record as the game makes it: the record's text encrypted,
// written to the database in the writable folder and committed (synced to the disk). Prints
// the median and the 90th percentile of N changes (first argument, default 2000).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/platform/file_utils.h"
#include "frame/storage/app_settings.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "saga/progress/bz_support_game_info.h"

int main(int argc, char** argv) {
    const int changes = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (changes < 1) {
        std::fprintf(stderr, "usage: bench_lives_change [CHANGES]\n");
        return 2;
    }
    AppSettings settings;
    if (!settings.loadFromFile(CORUNDEX_DEVELOPMENT_SETTINGS)) return 1;
    AppSettings::install(settings);

    Buzzaria::BZSQLiteManager db(Buzzaria::BZSQLiteManager::defaultPath());
    if (!db.open()) {
        std::fprintf(stderr, "bench_lives_change: cannot open %s\n", db.getPath().c_str());
        return 1;
    }
    std::unique_ptr<Buzzaria::BZSupportGameInfo> info = db.getSuportInfo("bench-user");
    const engine::MonotonicClock& clock = engine::Clocks::monotonic();
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(changes));
    for (int i = 0; i < changes; ++i) {
        const std::int64_t start = clock.nowMicroseconds();
        if (info->isOutOfEnergy())
            info->refillFullEnergy();
        else
            info->consumeAnEnergy(engine::Clocks::wall().nowSeconds());
        if (!db.updateSupportInfo("bench-user", info->toJSONString())) {
            std::fprintf(stderr, "bench_lives_change: change %d was not stored\n", i + 1);
            return 1;
        }
        millis.push_back(static_cast<double>(clock.nowMicroseconds() - start) / 1000.0);
    }
    std::sort(millis.begin(), millis.end());
    std::printf("lives change (encrypt, write, commit): %d changes, median %.3f ms, "
                "90th percentile %.3f ms, target median 2 ms\n",
                changes, millis[millis.size() / 2], millis[millis.size() * 9 / 10]);
    return 0;
}

// The kill test's writer: stores counted lives records in "DATABASE" one after another,
// continuing from the one stored, and writes each count to stdout once its change is
// committed. Runs until it is killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/storage/app_settings.h"
#include "saga/progress/bz_sqlite_manager.h"
#include "tests/saga/progress/lives_writer/counted_record.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: saga_lives_writer DATABASE\n");
        return 2;
    }
    AppSettings settings;
    if (!settings.loadFromFile(CORUNDEX_DEVELOPMENT_SETTINGS)) return 1;
    AppSettings::install(settings);
    Buzzaria::BZSQLiteManager db(argv[1]);
    if (!db.open()) return 1;
    int n = progresstest::countOf(*db.getSuportInfo(progresstest::KILL_TEST_USER));
    if (n < 0) {
        std::fprintf(stderr, "saga_lives_writer: the stored record is not a counted one\n");
        return 1;
    }
    for (;;) {
        ++n;
        if (!db.updateSupportInfo(progresstest::KILL_TEST_USER, progresstest::countedRecord(n))) {
            std::fprintf(stderr, "saga_lives_writer: change %d was not stored\n", n);
            return 1;
        }
        const std::string line = std::to_string(n) + "\n";
        if (::write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
}

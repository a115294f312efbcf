// levelcheck: checks every built-in level and the level map; one line per level, then the
// map and a summary. Exits 1 when any rule is broken.
#include <cstdio>
#include <string>

#include "saga/board/level_validator.h"

int main(int argc, char** argv) {
    (void)argv;
    // argc is 1 when only the program name is present. Exit code 2 keeps a usage mistake apart
    // from 1, which means broken rules.
    if (argc != 1) {
        std::fprintf(stderr, "usage: levelcheck\n");
        return 2;
    }
    const Buzzaria::DataCheck check = Buzzaria::LevelValidator::checkBuiltInData();
    int badLevels = 0;
    for (const Buzzaria::LevelCheck& level : check.levels) {
        const bool ok = level.violations.empty();
        // The bool adds 1 for a faulty level however many violations it has: a level with three
        // still counts once.
        badLevels += !ok;
        std::printf("level %3d  %-4s %s\n", level.level, ok ? "ok" : "FAIL", level.summary.c_str());
        for (const std::string& violation : level.violations) {
            std::printf("           - %s\n", violation.c_str());
        }
    }
    // These violations are listed apart from the single levels and do not raise badLevels.
    for (const std::string& violation : check.setViolations) {
        std::printf("levels     FAIL %s\n", violation.c_str());
    }
    std::printf("map        %-4s %s\n", check.mapViolations.empty() ? "ok" : "FAIL",
                check.mapSummary.c_str());
    for (const std::string& violation : check.mapViolations) {
        std::printf("           - %s\n", violation.c_str());
    }
    // The exit code follows this total, not badLevels, so a run can fail even when every level
    // line says ok.
    const int violations = check.violationCount();
    std::printf("%zu levels checked, %d with faults; map %s; %d violation%s\n", check.levels.size(),
                badLevels, check.mapViolations.empty() ? "sound" : "faulty", violations,
                violations == 1 ? "" : "s");
    return violations == 0 ? 0 : 1;
}

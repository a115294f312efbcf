#pragma once
// What the drawn saga benchmarks share: the development settings and a 1080 x 1920 phone's
// screen constants, a headless driver drawing for real, the generated asset tree with the saga
// sheet, the saga's stores in the writable folder and the saga installed.
#include <memory>
#include <string>

#include "engine/testing/headless_driver.h"
#include "frame/storage/app_settings.h"

namespace bench {

struct SagaDrawnBench {
    AppSettings settings;
    std::unique_ptr<engine::testing::HeadlessDriver> driver;
};

// Null (one line on stderr) when the settings, the GL context or the saga sheet are missing.
// `storeName` names the database and user-default files of this benchmark.
std::unique_ptr<SagaDrawnBench> startSagaDrawnBench(const std::string& assetDir,
                                                    const std::string& storeName);

}  // namespace bench

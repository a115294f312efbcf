// Every classic screen on a tall phone, a 3:2 phone and a 4:3 tablet, in English and
// Vietnamese, drawn for real: no text overlaps another text or lies partly on a picture on the
// play, result, save-life, boost and shop screens, every text stands out at least 4.5:1 from
// what is drawn behind it, and a contact sheet of them all is kept in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drawn_pixels.h"
#include "screen_sheet.h"
#include "screen_text_checks.h"
#include "screen_tour.h"

using namespace Corundex;
using displaytest::DEVICE_SCREENS;
using displaytest::DeviceScreen;
using gametest::GameStage;

namespace {

constexpr double LEAST_CONTRAST = 4.5;

struct Language {
    const char* name;
    const char* code;
};
const Language LANGUAGES[] = {{"en", "en"}, {"vn", "vi"}};

}  // namespace

TEST(ClassicScreensTour, EveryScreenReadsOnEveryDeviceInBothLanguages) {
    displaytest::ScreenSheet sheet;
    int row = 0;
    for (const DeviceScreen& device : DEVICE_SCREENS) {
        for (const Language& language : LANGUAGES) {
            const std::string where = std::string(device.name) + " " + language.name;
            SCOPED_TRACE(where);
            gametest::StageLanguage speaking(language.code);
            GameStage stage(nullptr, true, true, &device);
            ASSERT_TRUE(stage.drawing) << "the headless GL context is needed";
            int column = 0;
            for (const gametest::TourStop& stop : gametest::classicScreenTour()) {
                SCOPED_TRACE(stop.name);
                {
                    displaytest::QuickFrames quick;
                    ASSERT_TRUE(stop.open(stage)) << "the screen did not come up";
                }
                engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                ASSERT_NE(scene, nullptr);
                engine::PixelBuffer frame = displaytest::drawStill();
                sheet.add(row, column++, frame, where + " " + stop.name);
                std::vector<displaytest::DrawnText> texts = displaytest::drawnTexts(scene);
                for (const displaytest::DrawnText& text : texts)
                    EXPECT_GE(text.contrast, LEAST_CONTRAST) << text.text;
                if (!stop.checked) continue;
                EXPECT_FALSE(texts.empty()) << "texts to check";
                for (const std::string& overlap : displaytest::textOverlaps(scene, texts))
                    ADD_FAILURE() << overlap;
            }
            gametest::tour::reset();
            ++row;
        }
    }
    const std::string path = std::string(CLASSIC_BUILD_DIR) + "/classic_screens_sheet.png";
    EXPECT_TRUE(sheet.write(path));
    EXPECT_TRUE(std::filesystem::exists(path));
}

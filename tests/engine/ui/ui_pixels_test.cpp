// Real drawing of widgets: the pressed picture of a button and the clipping of a page view.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

using spritetest::Drawing;
using spritetest::near;
using spritetest::pixelAt;
using uitest::BLACK;
using uitest::BLUE;
using uitest::GREEN;
using uitest::RED;
using uitest::UiStage;
using uitest::WHITE;

TEST(UiPixels, ButtonDrawsItsPressedPictureOnlyWhilePressed) {
    UiStage stage(Drawing::Real);
    // Sampling pixels means nothing without real drawing, so the test stops here if the stage has
    // none.
    ASSERT_TRUE(stage.realDrawing);
    ui::Button* button = ui::Button::create("normal.png", "pressed.png", "disabled.png");
    ASSERT_NE(button, nullptr);
    button->setPosition({100, 100});
    stage.scene->addChild(button);

    EXPECT_TRUE(near(pixelAt(stage.drawPixels(), 100, 100), RED));
    stage.driver.press({100, 100});
    // One drawing is kept for three samples. The box is centred on (100, 100), so it covers x 80
    // to 120 and y 90 to 110.
    PixelBuffer pressed = stage.drawPixels();
    EXPECT_TRUE(near(pixelAt(pressed, 100, 100), GREEN));
    EXPECT_TRUE(near(pixelAt(pressed, 82, 92), GREEN));    // near a corner of the 40 x 20 box
    EXPECT_TRUE(near(pixelAt(pressed, 100, 115), BLACK));  // above it
    // The finger is still down but off the button, so the normal picture is back; returning
    // without a new press shows the pressed one again.
    stage.driver.move({200, 300});
    EXPECT_TRUE(near(pixelAt(stage.drawPixels(), 100, 100), RED));
    stage.driver.move({100, 100});
    EXPECT_TRUE(near(pixelAt(stage.drawPixels(), 100, 100), GREEN));
    stage.driver.release({100, 100});
    EXPECT_TRUE(near(pixelAt(stage.drawPixels(), 100, 100), RED));
    button->setEnabled(false);
    EXPECT_TRUE(near(pixelAt(stage.drawPixels(), 100, 100), BLUE));
}

TEST(UiPixels, PageViewShowsItsPagesOnlyInsideItsBox) {
    UiStage stage(Drawing::Real);
    ASSERT_TRUE(stage.realDrawing);
    ui::PageView* view = ui::PageView::create();
    view->setContentSize({100, 80});
    view->setPosition({50, 200});
    const Color3B colors[2] = {Color3B::WHITE, Color3B::BLUE};
    // The pages get no size here; the samples near the box's corners show that the view makes each
    // one fill it.
    for (const Color3B& color : colors) {
        ui::Layout* page = ui::Layout::create();
        page->setBackgroundColorType(ui::Layout::BackgroundColorType::SOLID);
        page->setBackgroundColor(color);
        view->addPage(page);
    }
    stage.scene->addChild(view);

    // The box covers x 50 to 150 and y 200 to 280, and page 1 starts at x 150.
    PixelBuffer first = stage.drawPixels();
    EXPECT_TRUE(near(pixelAt(first, 100, 240), WHITE));
    EXPECT_TRUE(near(pixelAt(first, 148, 278), WHITE));  // the box's top-right corner
    EXPECT_TRUE(near(pixelAt(first, 200, 240), BLACK));  // page 1 lies here, clipped away
    EXPECT_TRUE(near(pixelAt(first, 100, 285), BLACK));

    view->scrollToPage(1);
    // Advancing by the whole scroll time lets the page come to rest. Page 0 then lies at x -50 to
    // 50, so 25 is inside it but outside the box.
    stage.driver.advance(ui::PageView::SCROLL_SECONDS);
    PixelBuffer second = stage.drawPixels();
    EXPECT_TRUE(near(pixelAt(second, 100, 240), BLUE));
    EXPECT_TRUE(near(pixelAt(second, 52, 202), BLUE));
    EXPECT_TRUE(near(pixelAt(second, 25, 240), BLACK));  // page 0 lies here, clipped away
}

}  // namespace
}  // namespace engine

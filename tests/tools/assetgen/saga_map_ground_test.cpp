// Every item the map stands on a planet has opaque planet ground under its foot.
#include <gtest/gtest.h>

#include <cmath>

#include "app/resource_template.h"
#include "app/screen_metrics.h"
#include "assetgen_test_support.h"
#include "engine/graphics/image.h"
#include "engine/testing/headless_driver.h"
#include "saga/board/map_item_info.h"
#include "saga/board/map_item_type.h"
#include "saga/map_picture_sizes.h"

using namespace assetgen_test;

namespace {

constexpr double PIXELS_PER_MAP_UNIT = 2.0 * DESIGN_WIDTH / RESOURCE_IPAD.size.width;

struct Planet {
    const Buzzaria::MapItemInfo* info;
    const Buzzaria::MapPictureSize* size;
    engine::Image* picture;
};

// The foot of an item: the middle of its lower edge, raised by a tenth of its height, turned
// with the item about its lower-left corner.
engine::Vec2 foot(const Buzzaria::MapItemInfo& item, const Buzzaria::MapPictureSize& size) {
    const double w = size.width * item.scaleRatio, h = size.height * item.scaleRatio;
    const double a = -item.rotation * M_PI / 180;
    const double dx = w / 2, dy = 0.1 * h;
    return {static_cast<float>(item.x + dx * std::cos(a) - dy * std::sin(a)),
            static_cast<float>(item.y + dx * std::sin(a) + dy * std::cos(a))};
}

}  // namespace

TEST(SagaMapGround, EveryItemOnAPlanetStandsOnOpaqueGround) {
    engine::testing::HeadlessDriver driver;
    useTree(ASSET_DIR);
    std::vector<Planet> planets;
    for (const Buzzaria::MapItemInfo& p : Buzzaria::builtInPlanetItems()) {
        const std::string name(Buzzaria::mapItemPictureName(p.kind));
        if (!Buzzaria::isPlanetMapItemType(p.kind)) continue;
        engine::Image* picture = engine::Image::createWithImageFile(name + ".png");
        ASSERT_NE(picture, nullptr) << name;
        picture->retain();
        planets.push_back({&p, Buzzaria::findMapPictureSize(name), picture});
    }
    ASSERT_FALSE(planets.empty());
    int checked = 0;
    for (const Buzzaria::MapItemInfo& item : Buzzaria::builtInItemsOnPlanets()) {
        const std::string name(Buzzaria::mapItemPictureName(item.kind));
        // Clouds drift and the sun hangs in the sky above the header's cloud bank.
        if (Buzzaria::isCloudMapItemType(item.kind) || name == "sun") continue;
        const Buzzaria::MapPictureSize* size = Buzzaria::findMapPictureSize(name);
        ASSERT_NE(size, nullptr) << name;
        const engine::Vec2 f = foot(item, *size);
        bool ground = false;
        for (const Planet& p : planets) {
            const double px = (f.x - p.info->x) * PIXELS_PER_MAP_UNIT;
            const double py = (p.size->height - (f.y - p.info->y)) * PIXELS_PER_MAP_UNIT;
            if (px < 0 || py < 0 || px >= p.picture->getWidth() || py >= p.picture->getHeight()) continue;
            ground = ground || p.picture->pixels().at(static_cast<int>(px), static_cast<int>(py)).a > 200;
        }
        ++checked;
        EXPECT_TRUE(ground) << name << " (level " << item.level << ") at " << item.x << ", " << item.y
                            << " stands on no planet ground";
    }
    EXPECT_GT(checked, 400);
    for (const Planet& p : planets) p.picture->release();
}

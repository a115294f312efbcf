// Picture downloads of the desktop host against a loopback HTTP server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/graphics/texture2d.h"
#include "engine/graphics/texture_cache.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/native_helper.h"
#include "tests/engine/network/network_test_support.h"
#include "tests/host/desktop/desktop_host_test_support.h"

namespace {

using hosttest::event;
using hosttest::Events;
using hosttest::HostStage;

// The PNG bytes of a `width` x `height` picture.
std::string pngBytes(const platform_test::TempDir& dir, int width, int height) {
    engine::PixelBuffer pixels;
    pixels.width = width;
    pixels.height = height;
    // Four bytes per pixel, all 200, so 6 x 4 needs 96 bytes. The cast comes first so that the
    // product is computed in size_t rather than int.
    pixels.rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
    engine::Image* image = engine::Image::createWithPixels(std::move(pixels), false);
    const std::string path = dir.at("picture.png");
    EXPECT_TRUE(image && image->saveToFile(path));
    return platform_test::readFile(path);
}

// Each route of the server stands for one outcome of a download. The tests ask the host for an
// address through answerTo and compare the complete list of events that comes back.
class DesktopHostDownload : public ::testing::Test {
protected:
    void SetUp() override {
        // The handlers read png when a request arrives, so it is filled before the server starts.
        png = pngBytes(stage.dir, 6, 4);
        server.server().Get("/avatar.png", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(png, "image/png");
        });
        server.server().Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            // Labelled as a PNG on purpose: the content type gives no hint, so the failure has to
            // come from the bytes themselves.
            res.set_content("these bytes are no picture", "image/png");
        });
        server.server().Get("/truncated.png",
                            [this](const httplib::Request&, httplib::Response& res) {
                                // Half the file still begins with a valid PNG signature, so
                                // looking at the first bytes alone would not reveal the damage.
                                res.set_content(png.substr(0, png.size() / 2), "image/png");
                            });
        server.server().Get("/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.server().Get("/moved.png", [this](const httplib::Request&, httplib::Response& res) {
            // The target is the good picture, so a host that followed the redirect would report
            // success and fail the test.
            res.set_redirect(server.url("/avatar.png"));
        });
        ASSERT_TRUE(server.start());
    }

    // The one event a download of `url` is answered with.
    Events answerTo(const std::string& url) {
        // Drops events left from an earlier download, which would otherwise end the wait below at
        // once.
        stage.events.clear();
        NativeHelper::loadImageFromUrl(url.c_str());
        EXPECT_TRUE(
            network_test::stepUntil(stage.driver, [this] { return !stage.events.empty(); }));
        // One more frame gives a second answer the chance to show up, and the callers' comparison
        // with a one-event list would then fail.
        stage.driver.step();
        return stage.events;
    }

    HostStage stage;
    network_test::LoopbackServer server;
    std::string png;
};

TEST_F(DesktopHostDownload, ADownloadedPictureIsCachedUnderItsAddressAndAnnounced) {
    const std::string url = server.url("/avatar.png");
    EXPECT_EQ(answerTo(url), (Events{event(EVENT_SUCCESS_LOAD_IMAGE, url)}));
    // The address itself is the cache key, the same string the event carries.
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->getTextureForKey(url);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 6);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
}

TEST_F(DesktopHostDownload, EveryFailureIsAnsweredWithTheSameAddress) {
    network_test::RefusingPort refusing;
    const std::vector<std::string> urls = {
        server.url("/garbage.png"),  server.url("/truncated.png"), server.url("/missing.png"),
        server.url("/moved.png"),  // redirects are not followed
        refusing.url("/avatar.png"),
    };
    // All addresses go through the same host, so this also checks that one failed download does
    // not stop the next from being answered.
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_EQ(answerTo(url), (Events{event(EVENT_FAIL_LOAD_IMAGE, url)}));
        EXPECT_EQ(engine::Director::getInstance()->getTextureCache()->getTextureForKey(url),
                  nullptr);
    }
}

TEST_F(DesktopHostDownload, PicturesBeyondTheLimitsAreRefused) {
    struct LimitCase {
        const char* name;
        std::size_t maxBytes;
        int maxSide;
    };
    // Each case breaks one limit and keeps the other. The 6 x 4 picture exceeds 10 bytes but fits
    // 4096 a side; in the second case its few bytes fit easily, but its width of 6 exceeds 5.
    const LimitCase cases[] = {
        {"too many bytes", 10, 4096},
        {"too wide", 4 * 1024 * 1024, 5},
    };
    const std::string url = server.url("/avatar.png");
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        desktop::DesktopHostSettings settings;
        settings.maxDownloadBytes = c.maxBytes;
        settings.maxPictureSide = c.maxSide;
        // Swaps in a host with these limits while the stage keeps its listener and event list, so
        // answerTo works unchanged. The same address succeeds under the default settings, which
        // leaves the limits as the cause of the refusal.
        stage.install(settings);
        EXPECT_EQ(answerTo(url), (Events{event(EVENT_FAIL_LOAD_IMAGE, url)}));
    }
}

}  // namespace

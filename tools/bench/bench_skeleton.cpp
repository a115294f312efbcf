// Skeleton posing: 64 pieces of 30 bones each, every bone keyed in rotation, translation and
// scale with Bezier curves, posed once per frame of 1/60 s (the animation state advanced, the
// animation applied, the world transforms computed; nothing drawn). Prints the median and the
// 99th percentile of the time per frame, the median per bone, and a sum of bone positions
// that moves only when the poses do.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/image.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/testing/headless_driver.h"

namespace {

constexpr int PIECES = 64;
constexpr int BONES = 30;

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Eases that editors write: in-out, out, in, overshooting and nearly linear.
const char* const CURVES[] = {
    "[0.25, 0, 0.75, 1]",    "[0, 0.5, 0.5, 1]",     "[0.5, 0, 1, 0.5]",
    "[0.3, -0.4, 0.7, 1.4]", "[0.1, 0.1, 0.9, 0.9]",
};

// Keys at 0, 0.4, 0.8 and 1.2 s that come back to the first, with a curve on each but the last.
std::string timeline(int bone, int type) {
    std::string keys;
    for (int k = 0; k < 4; ++k) {
        float time = 0.4f * static_cast<float>(k);
        float wave = k == 1 ? 1 : (k == 2 ? -0.5f : 0);
        float phase = static_cast<float>((bone + type) % 5) * 0.2f;
        std::string values;
        if (type == 0) values = R"("angle": )" + number((20 + phase * 10) * wave);
        if (type == 1)
            values = R"("x": )" + number(3 * wave) + R"(, "y": )" + number(2 * wave * phase);
        if (type == 2)
            values = R"("x": )" + number(1 + 0.1f * wave) + R"(, "y": )" + number(1 - 0.05f * wave);
        std::string curve = k < 3 ? std::string(R"(, "curve": )") +
                                        CURVES[(bone * 3 + type + k) % std::size(CURVES)]
                                  : "";
        keys += std::string(k ? ", " : "") + R"({"time": )" + number(time) + ", " + values + curve +
                "}";
    }
    return "[" + keys + "]";
}

// A piece: a body with limbs, each bone a child of the one two before it (two chains).
std::string pieceJson() {
    std::string bones, slots, skin, animated;
    for (int i = 0; i < BONES; ++i) {
        std::string name = "b" + std::to_string(i);
        std::string parent =
            i == 0 ? "" : R"(, "parent": "b)" + std::to_string(std::max(0, i - 2)) + "\"";
        std::string comma = i ? ", " : "";
        bones += comma + R"({"name": ")" + name + "\"" + parent + R"(, "x": 4, "rotation": )" +
                 number(static_cast<float>(i % 7) * 5) + "}";
        slots += comma + R"({"name": "s)" + std::to_string(i) + R"(", "bone": ")" + name +
                 R"(", "attachment": "piece"})";
        skin += comma + R"("s)" + std::to_string(i) + R"(": {"piece": {"width": 8, "height": 8}})";
        animated += comma + "\"" + name + R"(": {"rotate": )" + timeline(i, 0) +
                    R"(, "translate": )" + timeline(i, 1) + R"(, "scale": )" + timeline(i, 2) + "}";
    }
    return R"({"bones": [)" + bones + R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" +
           skin + R"(}}, "animations": {"idle": {"bones": {)" + animated + "}}}}";
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    if (frames <= 0) {
        std::fprintf(stderr, "usage: bench_skeleton [FRAMES]\n");
        return 2;
    }
    engine::testing::HeadlessDriver driver;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_skeleton_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    engine::PixelBuffer page{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    engine::Image* picture = engine::Image::createWithPixels(std::move(page), false);
    bool saved = picture && picture->saveToFile((folder / "piece.png").string());
    engine::Atlas* atlas = saved ? engine::Atlas::createWithText(
                                       "piece.png\nsize: 8, 8\npiece\n  xy: 0, 0\n  size: 8, 8\n",
                                       folder.string(), "piece.atlas")
                                 : nullptr;
    engine::SkeletonData* data =
        atlas ? engine::SkeletonData::createWithJson(pieceJson(), atlas, 1, "piece.json") : nullptr;
    std::filesystem::remove_all(folder);
    if (!data) {
        std::fprintf(stderr, "bench_skeleton: the piece does not load\n");
        return 1;
    }

    std::vector<engine::SkeletonAnimation*> pieces;
    for (int i = 0; i < PIECES; ++i) {
        engine::SkeletonAnimation* piece = engine::SkeletonAnimation::createWithData(data);
        piece->retain();
        piece->setAnimation(0, "idle", true);
        piece->update(0.019f * static_cast<float>(i));  // each piece at its own phase
        pieces.push_back(piece);
    }

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    float sum = 0;
    for (int frame = 0; frame < frames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        for (engine::SkeletonAnimation* piece : pieces)
            piece->update(engine::testing::HeadlessDriver::FRAME);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        sum +=
            pieces[static_cast<std::size_t>(frame % PIECES)]->getSkeleton().bones().back().world.tx;
    }
    for (engine::SkeletonAnimation* piece : pieces) piece->release();

    std::sort(micros.begin(), micros.end());
    double median = micros[micros.size() / 2];
    double p99 = micros[static_cast<std::size_t>(0.99 * static_cast<double>(micros.size() - 1))];
    std::printf("skeleton posing: %d pieces of %d bones, %d frames (pose sum %.1f)\n", PIECES,
                BONES, frames, static_cast<double>(sum));
    std::printf("  per frame: median %.1f us, 99th percentile %.1f us; %.3f us per bone\n", median,
                p99, median / (PIECES * BONES));
    return 0;
}

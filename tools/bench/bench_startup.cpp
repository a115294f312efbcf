// Start-up of the desktop game, headless and paced like a real run, the assets already
// generated: from the start of main to the first frame of the loading screen and to the first
// frame of the main menu, and the longest frame on the way (the loading work itself). Run it
// twice with the same XDG_DATA_HOME: a first start and a later one (which also reads the coin
// record).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <typeinfo>

#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "host/desktop/desktop_runner.h"
#include "host/desktop/run_options.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class T>
bool running() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() && dynamic_cast<T*>(scene->getChildren().at(0));
}

}  // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    double loadingAt = -1, menuAt = -1, longestFrame = 0, lastFrame = 0;
    desktop::RunOptions options;
    options.headless = true;
    options.afterFrame = [&] {
        double now = secondsSince(start);
        if (lastFrame > 0) longestFrame = std::max(longestFrame, now - lastFrame);
        lastFrame = now;
        if (loadingAt < 0 && running<Corundex::LoadingScene>()) loadingAt = now;
        if (running<Corundex::MainMenuScene>()) {
            menuAt = now;
            return false;
        }
        return now < 30;
    };
    int code = desktop::runDesktop(options);
    std::printf("start-up: loading screen after %.3f s, main menu after %.3f s, longest frame %.3f s\n",
                loadingAt, menuAt, longestFrame);
    return code == 0 && menuAt > 0 ? 0 : 1;
}

/*
 * Holds the installed saga progress and supplies the behaviour used while there is none. get()
 * then falls back to a plain SagaProgress, whose methods drop what they are given and return zero,
 * empty, null or false. Callers can therefore use the result of get() without a null check.
 */
#include "frame/events/saga_progress.h"

#include "engine/base/log.h"

namespace {

std::unique_ptr<SagaProgress>& installed() {
    static std::unique_ptr<SagaProgress> progress;
    return progress;
}

}  // namespace

SagaProgress::~SagaProgress() = default;

void SagaProgress::install(std::unique_ptr<SagaProgress> progress) {
    installed() = std::move(progress);
}

// install() destroys the progress it replaces, so a pointer from here is fetched again for each
// use rather than kept.
SagaProgress* SagaProgress::get() {
    static SagaProgress none;
    SagaProgress* progress = installed().get();
    return progress ? progress : &none;
}

void SagaProgress::synchronizeGameData(const char*) {
    engine::log("SagaProgress: no saga game data installed; player record dropped");
}

void SagaProgress::synchronizeGoldInfo(unsigned int) {
    engine::log("SagaProgress: no saga game data installed; gold balance dropped");
}

int SagaProgress::getCurrentLevel() {
    return 0;
}

int SagaProgress::getCurrentChapter() {
    return 0;
}

Buzzaria::MessageInfo* SagaProgress::addMessageInfo(const char* json) {
    // Null means there is no message to drop, so it is not logged.
    if (json) engine::log("SagaProgress: no saga game data installed; inbox message dropped");
    return nullptr;
}

std::string SagaProgress::getMyScoreInfoForLevel(int) {
    return {};
}

void SagaProgress::checkForUpdateInstalledFriends() {}

void SagaProgress::setIsKeepFacebookLogin(bool) {}

engine::Scene* SagaProgress::createLoadingScene(bool, bool) {
    engine::log("SagaProgress: no saga loading scene yet");
    return nullptr;
}

bool SagaProgress::isLevelMap(engine::Layer*) const {
    return false;
}

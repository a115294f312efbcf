#pragma once
// What the application asks of the saga when it returns to the foreground. The saga's level
// map and cloud account install an implementation through AppDelegate::setForegroundSync.

namespace engine {
class Layer;
}

class ForegroundSync {
public:
    virtual ~ForegroundSync();
    // Whether `layer` is the saga's level-map layer.
    virtual bool isLevelMap(engine::Layer* layer) const = 0;
    // Asks the cloud account to synchronise the game record.
    virtual void synchronizeGameInfoIfNeed() = 0;
};

#pragma once
// Returning to the foreground on the saga's level map asks the cloud account for a sync. Which
// layer is the level map the installed SagaProgress says.
#include "app/foreground_sync.h"

class SagaForegroundSync : public ForegroundSync {
public:
    bool isLevelMap(engine::Layer* layer) const override;
    // ParseManager::synchronizeGameInfoIfNeed.
    void synchronizeGameInfoIfNeed() override;
};

#pragma once
// Puts the saga behind the frame at application start: GameData answers the base layer as its
// SagaProgress, and the local database keeps the friends' level scores. Done before the first
// scene, so that no player record, balance or message arriving before the saga opens is dropped.

namespace Buzzaria {

// Main thread.
void installSagaProgress();
// Brings back the frame's defaults, forgets the player and closes the database (at shutdown
// and in tests).
void uninstallSagaProgress();

}  // namespace Buzzaria

#pragma once
// Puts the saga behind the frame at application start: GameData answers the base layer as its
// SagaProgress, the local database keeps the friends' level scores, and the level map and the
// play scene are the saga's ways between its screens. Done before the first
// scene, so that no player record, balance or message arriving before the saga opens is dropped.

namespace Buzzaria {

// Main thread.
void installSagaProgress();
// Brings back the frame's defaults, forgets the player and closes the database (at shutdown
// and in tests).
void uninstallSagaProgress();

}  // namespace Buzzaria

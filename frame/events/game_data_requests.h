#pragma once
// Requests for stored game data and their answers. The host answers every requestGetGameData
// with one EVENT_RECEIVED_GAME_DATA, in the order asked (with "" for a key never stored). An
// answer that names its key (read by the installed key reader) meets the oldest request for
// that key, or nobody's when none waits; any other answer meets the oldest request. So one
// answer the host skips never makes a record read as another's. Main thread.
#include <cstddef>
#include <functional>
#include <string>

namespace frame {

// Runs with the answer's text (null when the host sent none).
using GameDataAnswer = std::function<void(const char* text)>;

// Asks the host for the record under `key`. `onAnswer` (may be empty) runs once with the
// answer, before the layers receive it; it also runs for an answer that comes after its asker
// stopped waiting.
void requestGameData(const std::string& key, GameDataAnswer onAnswer = {});

// The key an answer's text names, or "" when it cannot tell (empty or unreadable text).
using GameDataKeyReader = std::function<std::string(const char* text)>;
// The game whose records these are installs its reader; null takes it away.
void setGameDataKeyReader(GameDataKeyReader reader);

// Requests not answered yet.
std::size_t unansweredGameDataCount();
// Drops every unanswered request (a new game session, tests).
void clearGameDataRequests();

// The key of the answer being delivered now; empty outside a delivery and for an answer no
// request was waiting for.
const std::string& answeredGameDataKey();

// Called once per delivered EVENT_RECEIVED_GAME_DATA by the event channel: matches the answer
// to its request, runs its `onAnswer`, then `deliver` (the layers) with the key set.
void deliverGameDataAnswer(const char* text, const std::function<void()>& deliver);

}  // namespace frame

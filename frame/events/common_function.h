#pragma once
// The sending side of the game-event channel and the other paths by which the host's answers
// enter the game: downloaded pictures and the device record.
//
// Threads: game code runs on the engine's main thread. Sending there delivers at once and
// synchronously, so a handler may send further events, delivered (nested) before its own send
// returns. A host that calls from another thread is served too: the call copies what it needs
// and its work runs on the main thread at the start of the next frame, in calling order.
#include <functional>
#include <optional>
#include <string>

#include "frame/events/game_event_id.h"

namespace engine {
class Image;
}

// The user data of one "GLOBAL_GAME_EVENT": the id and the sender's text, copied at send time.
struct GameEventRecord {
    GAME_EVENT_ID id;
    std::optional<std::string> payload;  // nullopt when the sender gave none

    // The payload as handlers read it: UTF-8 text, or null.
    const char* text() const { return payload ? payload->c_str() : nullptr; }
};

class CommonFunction {
public:
    CommonFunction() = delete;

    // The custom-event name every game event travels under; the id is in the GameEventRecord.
    static constexpr const char* GLOBAL_GAME_EVENT = "GLOBAL_GAME_EVENT";

    // Sends event `id` with `payload` (null for none; copied before this returns, up to its
    // first NUL). Any thread.
    static void SendBroadCastGameEvent(int id, const char* payload);

    // Main thread. Caches `image` as the texture under the key `url`, replacing any texture
    // cached there, then sends EVENT_SUCCESS_LOAD_IMAGE with `url`. A null image (bytes that
    // did not decode) sends EVENT_FAIL_LOAD_IMAGE with `url` instead. A null url only logs.
    static void PushImageData(engine::Image* image, const char* url);

    // Hands the host's device record (JSON text, may be null) to the device-record handler on
    // the main thread. Any thread. Not an event, so never held back.
    static void updateDeviceInfo(const char* json);
    using DeviceInfoHandler = std::function<void(const char* json)>;
    // The device record's parser installs itself here when it exists; until then records are
    // dropped with one log line. Main thread.
    static void setDeviceInfoHandler(DeviceInfoHandler handler);

    // Makes the calling thread the main thread. Until the frame loop's thread calls this, the
    // main thread is the one that loaded the program or library.
    static void setMainThread();
    static bool isMainThread();
    // Runs `task` now when called on the main thread; otherwise queues it on the director for
    // the start of the next frame (the director must exist, as it does from launch).
    static void runOnMainThread(std::function<void()> task);

private:
    // The one step from a record to the listeners: a "GLOBAL_GAME_EVENT" custom event with the
    // record as user data, through the director's dispatcher. Main thread.
    static void deliverGameEvent(GameEventRecord& record);
};

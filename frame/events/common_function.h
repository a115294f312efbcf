#pragma once
// The sending side of the game-event channel and the other paths by which the host's answers
// enter the game: downloaded pictures and the device record.
//
// Holding: from process start until the first scene has entered, and from the start of a
// scene's exit transition until the next scene's entering transition ends, sent events are
// held; releasing delivers them in sending order. Events sent while held events are being
// released (by their handlers) join the end of the queue, so sending order is kept and nothing
// is lost; should a handler start holding again, the rest stays held.
//
// Threads: game code runs on the engine's main thread. Sending there while nothing is held
// delivers at once and synchronously, so a handler may send further events, delivered (nested)
// before its own send returns. A host that calls from another thread is served too: the call
// copies what it needs and its work runs on the main thread at the start of the next frame, in
// calling order (and is held there like any other event).
#include <deque>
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

    // Main thread. True holds events from now on; false delivers every held event in sending
    // order and stops holding.
    static void SetEventReceiveState(bool pending);
    static bool isEventReceivePending() { return _isPending; }
    static std::size_t pendingEventCount() { return _listPendingEvents.size(); }

    // Main thread. Caches `image` as the texture under the key `url`, replacing any texture
    // cached there, then sends EVENT_SUCCESS_LOAD_IMAGE with `url`. A null image (bytes that
    // did not decode) sends EVENT_FAIL_LOAD_IMAGE with `url` instead. A null url only logs.
    static void PushImageData(engine::Image* image, const char* url);

    // Hands the host's device record (JSON text, may be null) to the device-record handler on
    // the main thread. Any thread. Not an event, so never held back. The default handler
    // reads the record and installs it with GameBaseLayer::setDeviceInfo; text that is not a
    // JSON object keeps the previous record. A record without a token keeps the token known so
    // far (the previous record's, or one that arrived before any record).
    static void updateDeviceInfo(const char* json);
    using DeviceInfoHandler = std::function<void(const char* json)>;
    // Replaces the device-record handler (tests of the entry points); null restores the
    // default. Main thread.
    static void setDeviceInfoHandler(DeviceInfoHandler handler);

    // Makes the calling thread the main thread. Until the frame loop's thread calls this, the
    // main thread is the one that loaded the program or library.
    static void setMainThread();
    static bool isMainThread();
    // Runs `task` now when called on the main thread; otherwise queues it on the director for
    // the start of the next frame (the director must exist, as it does from launch).
    static void runOnMainThread(std::function<void()> task);

private:
    // Holds or delivers one record. Main thread.
    static void sendOnMainThread(GameEventRecord record);
    // The one step from a record to the listeners: a "GLOBAL_GAME_EVENT" custom event with the
    // record as user data, through the director's dispatcher; a stored-data answer is first
    // matched to its request (game_data_requests.h). Main thread.
    static void deliverGameEvent(GameEventRecord& record);
    static void installDeviceInfo(const char* json);

    static bool _isPending;
    static std::deque<GameEventRecord> _listPendingEvents;
    static bool _isReleasing;
};

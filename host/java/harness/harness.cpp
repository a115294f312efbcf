// Natives of games.core.test.Harness, linked only into the JVM test's copy of the library:
// they play the engine's main thread (frames, the listeners that a game's layers would have)
// and make the library call its host.
#include <jni.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "frame/events/game_event_id.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/host_bridge.h"
#include "frame/platform/native_helper.h"
#include "frame/platform/parse_manager.h"
#include "host/jni/jni_host_bridge.h"
#include "host/jni/utf16.h"

namespace {

// Delivered events and device records since the last take; main thread only.
std::vector<std::string> delivered;

// Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// above U+FFFF differently. A four-byte emoji becomes two units here. An empty text gives an empty
// Java string, not null.
jstring newString(JNIEnv* env, const std::string& utf8) {
    std::u16string units = jni::utf8ToUtf16(utf8);
    // The length is counted in UTF-16 units, not bytes, and no terminator is needed. The cast
    // holds because char16_t and jchar are both 16 bits wide.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()),
                          static_cast<jsize>(units.size()));
}

// Copies the bytes unchanged, so a test can pass UTF-8 that a Java string could not carry,
// malformed sequences included. The array must not be null. A zero byte stays in the result, but
// callers that pass c_str() on end the text there.
std::string bytesText(JNIEnv* env, jbyteArray bytes) {
    std::string text(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    // The count comes from the array's own length, so the region is in range and raises no index
    // exception.
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                            reinterpret_cast<jbyte*>(text.data()));
    return text;
}

}  // namespace

extern "C" {

// Makes the calling thread the engine's main thread before anything else, so step and the other
// calls that touch `delivered` belong on this same thread. Run stop before starting again.
JNIEXPORT void JNICALL Java_games_core_test_Harness_start(JNIEnv*, jclass) {
    CommonFunction::setMainThread();
    // No scene ever enters here, so nothing would release events held from the start.
    CommonFunction::SetEventReceiveState(false);
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        CommonFunction::GLOBAL_GAME_EVENT, [](engine::EventCustom* event) {
            // The cast is unchecked: whatever is dispatched under this event name must carry a
            // GameEventRecord. Its contents are copied into text at once, so the record need not
            // outlive the callback.
            const auto* record = static_cast<const GameEventRecord*>(event->getUserData());
            std::string line = std::to_string(record->id);
            // A missing payload and an empty one stay distinct: event 7 gives "7" without a
            // payload, "7|" with an empty one and "7|a" with "a".
            if (record->payload) line += "|" + *record->payload;
            delivered.push_back(std::move(line));
        });
    // Null is spelled out because appending a null char pointer to a std::string is undefined. It
    // also keeps a null record apart from an empty one, which gives "device|".
    CommonFunction::setDeviceInfoHandler([](const char* json) {
        delivered.push_back(std::string("device|") + (json ? json : "(null)"));
    });
}

// Advances by a fixed 1/60 second whatever real time has passed, so 60 calls make about one second
// of engine time.
JNIEXPORT void JNICALL Java_games_core_test_Harness_step(JNIEnv*, jclass) {
    engine::Director::getInstance()->tick(1.0f / 60);
}

// Returns the records in order of arrival, one per line, and forgets them, so a second call
// straight after gives "". A payload that holds a line break cannot be told from two records.
JNIEXPORT jstring JNICALL Java_games_core_test_Harness_takeDelivered(JNIEnv* env, jclass) {
    std::string joined;
    for (const std::string& line : delivered) {
        // Testing the joined text works as a first-item check because no record is empty: each
        // starts with an id or "device|".
        if (!joined.empty()) joined += '\n';
        joined += line;
    }
    delivered.clear();
    return newString(env, joined);
}

// Has three outcomes: null with a Java exception pending when the key cannot be read, "" when the
// cache has no such texture, and otherwise width by height in pixels, such as "64x32".
JNIEXPORT jstring JNICALL Java_games_core_test_Harness_textureSize(JNIEnv* env, jclass,
                                                                   jstring key) {
    std::string name;
    if (!jni::readString(env, key, name)) return nullptr;
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->getTextureForKey(name);
    if (!texture) return newString(env, "");
    return newString(env, std::to_string(texture->getPixelsWide()) + "x" +
                              std::to_string(texture->getPixelsHigh()));
}

// Makes a fixed series of calls with fixed arguments, so the Java side can compare what reaches it
// with known values. A changed argument here needs the same change in that expectation.
JNIEXPORT void JNICALL Java_games_core_test_Harness_callEveryHostMethod(JNIEnv*, jclass) {
    NativeHelper::openURL("https://store.test/app");
    NativeHelper::showRateApp("");
    NativeHelper::openFanPage("fanpage-42");
    NativeHelper::requestGetGameData("totalCoin");
    NativeHelper::saveEncryptGameData("classicData", "");
    NativeHelper::setAsideGameData("totalCoin");
    NativeHelper::saveRemoteToken();
    NativeHelper::loadImageFromUrl("http://127.0.0.1/a.png");
    NativeHelper::requestRemoteConfig();
    NativeHelper::setShowAdsBanner(true);
    NativeHelper::checkForInterstitialShowStatus(false);
    NativeHelper::showInterstitialAds();
    NativeHelper::showRewardedVideo();
    NativeHelper::logInToGamePlayServices();
    NativeHelper::submitScore(1, 1234.5f);
    NativeHelper::showLeaderBoard(0);
    // This value does not fit in 32 bits, so a narrowing anywhere on the way to the host would
    // show.
    NativeHelper::logFirebaseAnalyticsEvent("CXSpeedScore", "score", -9000000000LL);
    NativeHelper::updateTrackingScreenViewName("BZ_PlayScene");
    // The label ends in a four-byte UTF-8 character, which must reach Java as a surrogate pair,
    // and the value is the lowest a Java long can hold.
    NativeHelper::sendGoogleAnalyticsEvent("FB_Integrated", "12_Play_Scene",
                                           "Btn_Buy \xF0\x9F\x98\x80", LLONG_MIN);
    NativeHelper::getInAppPackageInformation("{\"listPackages\": [\"coins_1\"]}");
    NativeHelper::buyInAppPackage("coins_1");
    NativeHelper::scheduleLocalNotification(2700);
    NativeHelper::removeLocalNotification();
    NativeHelper::closeSplashScreen();

    FacebookManager* facebook = FacebookManager::getInstance();
    facebook->loginToFacebook();
    facebook->tryToLoginFacebookAndGetMeInfo();
    // Unequal numbers make swapped arguments visible; the next call covers zeros.
    facebook->getNextInstalledFacebookFriends(25, 50, "cursor-2");
    facebook->getNextInvitableFacebookFriends(0, 0, "c");
    facebook->retryGetListFriends();
    facebook->retryGetListInvitableFriends();
    facebook->sendFriendRequests("1,2,3");
    facebook->sendInvitableRequest("x");
    facebook->loadParseDataForExistedPlayer();
    facebook->signUpNewAccountForCurrentFacebookUser();
    facebook->logoutFromFacebook();
    // The log-out announces itself here (EVENT_FACEBOOK_LOG_OUT); only the host's answers are
    // compared.
    std::erase(delivered, std::to_string(EVENT_FACEBOOK_LOG_OUT));

    Buzzaria::ParseManager* cloud = Buzzaria::ParseManager::getInstance();
    cloud->loginToParseCloud();
    cloud->logoutAndClearData();
    cloud->synchronizeGameInfo();
    cloud->synchronizeGameInfoIfNeed();
    cloud->updateNewInstalledFriends("me", "a+b");
    cloud->mergeToGetHighestScoreForUser("{\"level\": 3}");
    cloud->getOnlineInbox();
    cloud->sendLifeBack("s1,s2");
    cloud->updatePushInfoForUser("{\"token\": \"t\"}");
    cloud->consumeGem(9);
    cloud->purchaseSuccess(-5);
}

JNIEXPORT void JNICALL Java_games_core_test_Harness_openURL(JNIEnv* env, jclass, jbyteArray utf8) {
    // Handled before bytesText, which reads the array's length, so that a null pointer itself
    // reaches openURL.
    if (!utf8) {
        NativeHelper::openURL(nullptr);
        return;
    }
    // The temporary string lives until the call returns, so the pointer is valid just that long.
    NativeHelper::openURL(bytesText(env, utf8).c_str());
}

JNIEXPORT void JNICALL Java_games_core_test_Harness_openURLFromNativeThread(JNIEnv* env, jclass,
                                                                            jbyteArray utf8) {
    // Copied before the thread starts, since a JNIEnv may be used only on the thread it belongs
    // to.
    std::string text = bytesText(env, utf8);
    // The new thread is unknown to the VM, so the bridge has to attach it for the host call.
    // Capturing by reference works because join keeps `text` alive until the thread ends.
    std::thread([&text] { NativeHelper::openURL(text.c_str()); }).join();
}

// Calls a host method by free choice of name and signature but without arguments, which reaches
// the bridge's handling of unknown methods and of signatures such as "(I)V" that want an argument.
JNIEXPORT void JNICALL Java_games_core_test_Harness_callHost(JNIEnv* env, jclass, jstring method,
                                                             jstring signature) {
    std::string name, descriptor;
    // The second string is not read once the first has failed, because a Java exception is then
    // pending and must go back to the caller.
    if (!jni::readString(env, method, name) || !jni::readString(env, signature, descriptor)) return;
    HostBridge::get()->callStatic(name.c_str(), descriptor.c_str(), {});
}

// Undoes start. The pool is drained after the director is gone, so objects autoreleased during its
// teardown are let go too, and the records are cleared last so that none made on the way out shows
// up after the next start.
JNIEXPORT void JNICALL Java_games_core_test_Harness_stop(JNIEnv*, jclass) {
    CommonFunction::setDeviceInfoHandler(nullptr);
    engine::Director::destroyInstance();
    engine::AutoreleasePool::instance().drain();
    delivered.clear();
}

}  // extern "C"

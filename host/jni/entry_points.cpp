// What the library exports to its Java host: JNI_OnLoad and the native methods of
// games.core.NativeCall (static or not: the second parameter is never used).
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/graphics/image.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "host/jni/jni_host_bridge.h"

namespace {

// The image's bytes as a decoded picture owned by the caller, or null when they do not decode.
engine::Image* decode(const std::vector<std::uint8_t>& bytes, const std::string& url) {
    auto* image = new engine::Image();
    if (!image->initWithImageData(bytes.data(), bytes.size(), url)) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // Resolved here, through the class loader that loads the library; a thread attached later
    // from native code might search another one.
    jclass hostClass = nullptr;
    jclass local = env->FindClass(jni::HOST_CLASS);
    if (local) {
        hostClass = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
    } else {
        env->ExceptionClear();
        engine::log("JNI_OnLoad: %s not found yet; looked up again at the first host call",
                    jni::HOST_CLASS);
    }
    HostBridge::install(std::make_unique<jni::JniHostBridge>(vm, hostClass));
    // The main-thread queue exists before any entry point can be called from another thread.
    engine::Director::getInstance();
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_games_core_NativeCall_SendBroadCastGameEvent__I(JNIEnv*, jobject,
                                                                            jint id) {
    CommonFunction::SendBroadCastGameEvent(id, nullptr);
}

JNIEXPORT void JNICALL Java_games_core_NativeCall_SendBroadCastGameEvent__ILjava_lang_String_2(
    JNIEnv* env, jobject, jint id, jstring payload) {
    if (!payload) {
        CommonFunction::SendBroadCastGameEvent(id, nullptr);
        return;
    }
    std::string text;
    if (!jni::readString(env, payload, text)) return;
    CommonFunction::SendBroadCastGameEvent(id, text.c_str());
}

JNIEXPORT void JNICALL Java_games_core_NativeCall_CompleteDownloadImage(JNIEnv* env, jobject,
                                                                        jbyteArray data,
                                                                        jstring url) {
    if (!url) {
        engine::log("NativeCall.CompleteDownloadImage: no url");
        return;
    }
    std::string key;
    if (!jni::readString(env, url, key)) return;
    std::vector<std::uint8_t> bytes;
    if (data) {
        bytes.resize(static_cast<std::size_t>(env->GetArrayLength(data)));
        env->GetByteArrayRegion(data, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
    }
    // Decoded on the calling thread; only the texture upload needs the main thread. The
    // task holds the only reference, so the image is let go on the main thread (or with the
    // director, should it go first).
    std::shared_ptr<engine::Image> image(decode(bytes, key), [](engine::Image* decoded) {
        if (decoded) decoded->release();
    });
    bytes = {};
    CommonFunction::runOnMainThread([image = std::move(image), key = std::move(key)] {
        CommonFunction::PushImageData(image.get(), key.c_str());
    });
}

JNIEXPORT void JNICALL Java_games_core_NativeCall_UpdateDeviceInfo(JNIEnv* env, jobject,
                                                                   jstring json) {
    if (!json) {
        CommonFunction::updateDeviceInfo(nullptr);
        return;
    }
    std::string text;
    if (!jni::readString(env, json, text)) return;
    CommonFunction::updateDeviceInfo(text.c_str());
}

}  // extern "C"

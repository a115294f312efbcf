/*
 * Calls static void Java methods from any native thread. callStatic checks the arguments against
 * the signature, gets the thread's JNIEnv (attaching the thread if needed), finds the class and
 * method, converts the arguments to jvalues and makes the call. The steps depend on each other,
 * and a failure at one ends the call without an error to the caller. Exceptions are cleared where
 * they arise, because few JNI functions may be used while one is pending. The class reference is
 * the state shared between threads, guarded by a mutex.
 */
#include "host/jni/jni_host_bridge.h"

#include <climits>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/base/log.h"
#include "host/jni/utf16.h"

namespace jni {
namespace {

constexpr jint VERSION = JNI_VERSION_1_6;

// True when an exception was pending; it is cleared.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Detaches, when the thread ends, a thread that the bridge attached.
class ThreadDetacher {
public:
    void attached(JavaVM* vm) { _vm = vm; }
    ~ThreadDetacher() {
        if (_vm) _vm->DetachCurrentThread();
    }

private:
    // Stays null on threads the bridge did not attach. Java's own threads must not be detached
    // here.
    JavaVM* _vm = nullptr;
};

thread_local ThreadDetacher detacher;

// A new Java string with the text (null stays null); false when the VM could not make it.
bool newString(JNIEnv* env, const char* utf8, jstring& out) {
    out = nullptr;
    if (!utf8) return true;
    std::u16string units = utf8ToUtf16(utf8);
    // JNI lengths are 32-bit signed, so a longer text would wrap in the cast below.
    if (units.size() > static_cast<std::size_t>(INT_MAX)) return false;
    static_assert(sizeof(jchar) == sizeof(char16_t));
    out = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                         static_cast<jsize>(units.size()));
    // A null result comes with a pending exception, while the length check above fails without
    // one; callStatic clears whichever case it meets.
    return out != nullptr;
}

}  // namespace

bool readString(JNIEnv* env, jstring text, std::string& out) {
    // The length is asked for separately because the characters from GetStringChars need not end
    // in a zero. `text` must not be null.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return false;
    out = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<std::size_t>(length));
    env->ReleaseStringChars(text, chars);
    return true;
}

JniHostBridge::JniHostBridge(JavaVM* vm, jclass hostClass) : _vm(vm), _hostClass(hostClass) {}

JNIEnv* JniHostBridge::currentEnv() {
    JNIEnv* env = nullptr;
    jint status = _vm->GetEnv(reinterpret_cast<void**>(&env), VERSION);
    if (status == JNI_OK) return env;
    // Only a detached thread can be helped; other statuses, such as an unsupported version, give
    // up.
    if (status != JNI_EDETACHED) return nullptr;
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // forms.
    if (_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    detacher.attached(_vm);
    return env;
}

jclass JniHostBridge::hostClass(JNIEnv* env) {
    // Two threads may make their first call together; the lock keeps them from each creating a
    // global reference.
    std::lock_guard<std::mutex> lock(_classMutex);
    if (_hostClass) return _hostClass;
    jclass local = env->FindClass(HOST_CLASS);
    // A failure is not remembered, so the next call tries the lookup again.
    if (clearPendingException(env) || !local) return nullptr;
    // A local reference is valid only on this thread and for a limited time; the global one can be
    // kept and shared.
    _hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return _hostClass;
}

void JniHostBridge::callStatic(const char* method, const char* signature,
                               std::span<const HostArg> args) {
    if (!method || !signature) return;
    // Must come before the call: the VM reads each jvalue as the type the signature names, so a
    // mismatch would read an int as an object reference, for example.
    if (!argumentsMatch(signature, args)) {
        engine::log("JniHostBridge: arguments do not fit %s%s", method, signature);
        return;
    }
    JNIEnv* env = currentEnv();
    if (!env) return;
    jclass host = hostClass(env);
    if (!host) return;
    jmethodID id = env->GetStaticMethodID(host, method, signature);
    if (clearPendingException(env) || !id) return;

    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    bool ready = true;
    // Stops at the first text that fails, as making further strings with an exception pending is
    // not allowed.
    for (std::size_t i = 0; i < args.size() && ready; ++i) {
        jvalue& value = values[i];
        std::visit(
            [&](auto arg) {
                using T = decltype(arg);
                if constexpr (std::is_same_v<T, HostText>) {
                    jstring text = nullptr;
                    ready = newString(env, arg.utf8, text);
                    if (text) strings.push_back(text);
                    value.l = text;
                } else if constexpr (std::is_same_v<T, bool>) {
                    value.z = arg ? JNI_TRUE : JNI_FALSE;
                } else if constexpr (std::is_same_v<T, int>) {
                    value.i = static_cast<jint>(arg);
                } else if constexpr (std::is_same_v<T, float>) {
                    value.f = static_cast<jfloat>(arg);
                } else {
                    // The remaining integer type travels as a 64-bit Java long.
                    value.j = static_cast<jlong>(arg);
                }
            },
            args[i]);
    }
    if (ready) {
        env->CallStaticVoidMethodA(host, id, values.data());
        if (clearPendingException(env)) engine::log("JniHostBridge: host method %s threw", method);
    } else {
        clearPendingException(env);
        engine::log("JniHostBridge: no Java string for a text of %s", method);
    }
    // Runs on success and failure alike. An attached native thread does not return to Java after
    // each call, so undeleted references would pile up until it ends.
    for (jstring text : strings) env->DeleteLocalRef(text);
}

}  // namespace jni

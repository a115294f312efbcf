#pragma once
// The host bridge of a Java host: static void methods of games/core/CoreActivity, called
// through JNI.
#include <jni.h>

#include <mutex>
#include <string>

#include "frame/platform/host_bridge.h"

namespace jni {

// The host class, in JNI's slash form.
inline constexpr const char* HOST_CLASS = "games/core/CoreActivity";

// The text of a Java string as UTF-8 (unpaired surrogates become U+FFFD). False, with the
// Java exception left pending for the caller's caller, when the VM cannot give the characters.
bool readString(JNIEnv* env, jstring text, std::string& out);

class JniHostBridge : public HostBridge {
public:
    // `hostClass` is a global reference (kept for the life of the process) or null, in which
    // case the class is looked up at the first call.
    JniHostBridge(JavaVM* vm, jclass hostClass);

    // Looks the method up on every call; a failed lookup is a silent no-op. The calling
    // thread is attached to the VM when it is not yet (and detached when it ends). Pending
    // exceptions are cleared after the lookup and after the call; a host method that throws
    // is logged by name. Arguments that do not fit the signature are refused with a log line.
    void callStatic(const char* method, const char* signature,
                    std::span<const HostArg> args) override;

private:
    JNIEnv* currentEnv();
    jclass hostClass(JNIEnv* env);

    JavaVM* _vm;
    std::mutex _classMutex;
    jclass _hostClass;
};

}  // namespace jni

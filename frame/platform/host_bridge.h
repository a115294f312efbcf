#pragma once
// The one way game code reaches the platform host: a call of a static void method of the host
// class, named by method name and JNI signature. Nothing returns a value and nothing waits;
// the host answers later through the game-event entry points.
//
// On a phone the JNI bridge (host/jni) stands behind this; on the desktop the stand-in host;
// in tests a RecordingHostBridge. Until one is installed every call is dropped.
#include <initializer_list>
#include <memory>
#include <span>
#include <variant>

// A text argument: UTF-8, or null (the host receives null).
struct HostText {
    const char* utf8 = nullptr;
};

// One argument of a host call. The JNI form of each: text "Ljava/lang/String;", bool 'Z',
// int 'I', float 'F', long long 'J'.
using HostArg = std::variant<HostText, bool, int, float, long long>;

class HostBridge {
public:
    virtual ~HostBridge();

    // Calls the host's static void method `method` with JNI signature `signature`, for
    // example "(Ljava/lang/String;J)V". A host without such a method ignores the call. Main
    // thread only; the texts need to stay valid only until the call returns.
    virtual void callStatic(const char* method, const char* signature,
                            std::span<const HostArg> args) = 0;

    // Installs the process-wide host; null brings back the default, which drops every call.
    // Install before game code runs, or on the main thread.
    static void install(std::unique_ptr<HostBridge> bridge);
    // The installed host, or the default one; never null.
    static HostBridge* get();
    // get()->callStatic with the arguments listed in place.
    static void call(const char* method, const char* signature,
                     std::initializer_list<HostArg> args = {});

    // Whether `signature` is a void method whose parameters take exactly `args`, in order.
    // Only the argument kinds above are understood; anything else does not match.
    static bool argumentsMatch(const char* signature, std::span<const HostArg> args);
};

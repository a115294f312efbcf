package games.core.test;

/** Natives of the test's copy of the library: this thread plays the engine's main thread. */
final class Harness {
    private Harness() {}

    /**
     * Makes this thread the main thread and records every game event and device record that
     * reaches the game from now on.
     */
    static native void start();

    /** One frame: work posted from other threads runs here. */
    static native void step();

    /** What was delivered since the last take, a line each: "id", "id|payload", "device|json". */
    static native String takeDelivered();

    /** "WxH" of the texture cached under the key, or "". */
    static native String textureSize(String key);

    /** Every host call of the library once, with fixed arguments. */
    static native void callEveryHostMethod();

    /** The library's openURL with these UTF-8 bytes as its text; null for a null text. */
    static native void openURL(byte[] utf8);

    /** The same from a native thread that the VM does not know yet. */
    static native void openURLFromNativeThread(byte[] utf8);

    /** A host call without arguments, by method name and JNI signature. */
    static native void callHost(String method, String signature);

    static native void stop();
}

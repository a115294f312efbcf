package games.core;

/**
 * The library's entry points, as the host declares them. The test driver loads the library
 * itself (System.load of the built file), so this class loads nothing.
 */
public final class NativeCall {
    private NativeCall() {}

    public static native void SendBroadCastGameEvent(int id);

    public static native void SendBroadCastGameEvent(int id, String payload);

    public static native void CompleteDownloadImage(byte[] data, String url);

    public static native void UpdateDeviceInfo(String json);
}

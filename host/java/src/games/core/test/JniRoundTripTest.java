package games.core.test;

import games.core.CoreActivity;
import games.core.NativeCall;
import java.awt.image.BufferedImage;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;
import javax.imageio.ImageIO;

/**
 * The JNI glue in a desktop JVM, both directions.
 *
 * <p>Usage: JniRoundTripTest TEST_LIBRARY, or JniRoundTripTest --shipped LIBRARY to check that
 * the shipped library loads and binds the natives of NativeCall.
 */
public final class JniRoundTripTest {
    private static int passed;
    private static int failed;

    /** Every host call of Harness.callEveryHostMethod, in order, as CoreActivity renders it. */
    private static final List<String> EVERY_HOST_CALL = List.of(
            "openURL(\"https://store.test/app\")",
            "showRateApp(\"\")",
            "openFanPage(\"fanpage-42\")",
            "requestGetGameData(\"totalCoin\")",
            "saveEncryptGameData(\"classicData\", \"\")",
            "setAsideGameData(\"totalCoin\")",
            "saveRemoteToken()",
            "loadImageFromUrl(\"http://127.0.0.1/a.png\")",
            "requestRemoteConfig()",
            "setShowAdsBanner(true)",
            "checkForInterstitialShowStatus(false)",
            "showInterstitialAds()",
            "showRewardedVideo()",
            "logInToGamePlayServices()",
            "submitScore(1, 1234.5f)",
            "showLeaderBoard(0)",
            "logFirebaseAnalyticsEvent(\"CXSpeedScore\", \"score\", -9000000000L)",
            "updateTrackingScreenViewName(\"BZ_PlayScene\")",
            "sendGoogleAnalyticsEvent(\"FB_Integrated\", \"12_Play_Scene\", "
                    + "\"Btn_Buy \\uD83D\\uDE00\", -9223372036854775808L)",
            "getInAppPackageInformation(\"{\"listPackages\": [\"coins_1\"]}\")",
            "buyInAppPackage(\"coins_1\")",
            "scheduleLocalNotification(2700)",
            "removeLocalNotification()",
            "closeSplashScreen()",
            "loginToFacebook()",
            "tryToLoginFacebookAndGetMeInfo()",
            "getNextInstalledFacebookFriends(25, 50, \"cursor-2\")",
            "getNextInvitableFacebookFriends(0, 0, \"c\")",
            "retryGetListFriends()",
            "retryGetListInvitableFriends()",
            "sendFriendRequests(\"1,2,3\")",
            "sendInvitableRequest(\"x\")",
            "loadParseDataForExistedPlayer()",
            "signUpNewAccountForCurrentFacebookUser()",
            "logoutFromFacebook()",
            "logoutAndClearData()",
            "loginToParseCloud()",
            "logoutAndClearData()",
            "synchronizeGameInfo()",
            "synchronizeGameInfoIfNeed()",
            "updateNewInstalledFriends(\"me\", \"a+b\")",
            "mergeToGetHighestScoreForUser(\"{\"level\": 3}\")",
            "getOnlineInbox()",
            "sendLifeBack(\"s1,s2\")",
            "updatePushInfoForUser(\"{\"token\": \"t\"}\")",
            "consumeGem(9)",
            "purchaseSuccess(-5)");

    private JniRoundTripTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length == 2 && args[0].equals("--shipped")) {
            shippedLibrary(args[1]);
        } else if (args.length == 1) {
            roundTrip(args[0]);
        } else {
            System.err.println("usage: JniRoundTripTest TEST_LIBRARY | --shipped LIBRARY");
            System.exit(2);
        }
        System.out.println("JniRoundTripTest: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 && passed > 0 ? 0 : 1);
    }

    private static void roundTrip(String library) throws Exception {
        System.load(library);
        Harness.start();

        // Library to host.
        CoreActivity.calls.clear();
        Harness.callEveryHostMethod();
        checkEquals(EVERY_HOST_CALL, rendered(), "every host method arrives with its arguments");

        String smile = "smile \uD83D\uDE00 ok";
        checkEquals(smile, openURL(smile.getBytes(StandardCharsets.UTF_8)),
                "a character outside the BMP arrives as its surrogate pair");
        byte[] invalid = {'a', (byte) 0xFF, 'b', (byte) 0xE2, (byte) 0x82, 'c', (byte) 0xC0,
                (byte) 0x80, (byte) 0xF0, (byte) 0x9F, (byte) 0x98};
        checkEquals("a\uFFFDb\uFFFDc\uFFFD\uFFFD", openURL(invalid),
                "invalid UTF-8 arrives as U+FFFD");
        checkEquals(null, openURL(null), "a null text arrives as null");

        CoreActivity.calls.clear();
        Harness.callHost("noSuchHostMethod", "()V");
        Harness.callHost("openURL", "()V");
        Harness.openURL(bytes("after"));
        checkEquals(List.of("openURL(\"after\")"), rendered(),
                "a missing method is a silent no-op and the next call works");

        CoreActivity.calls.clear();
        CoreActivity.throwOnNextCall = true;
        Harness.openURL(bytes("boom"));
        Harness.openURL(bytes("after boom"));
        checkEquals(List.of("openURL(\"boom\")", "openURL(\"after boom\")"), rendered(),
                "an exception thrown by the host is cleared and the next call works");

        CoreActivity.calls.clear();
        Harness.openURLFromNativeThread(bytes("from a native thread"));
        checkEquals(List.of("openURL(\"from a native thread\")"), rendered(),
                "a native thread is attached for its call");

        // Host to library, on the main thread: delivered before the entry point returns.
        NativeCall.SendBroadCastGameEvent(11);
        NativeCall.SendBroadCastGameEvent(35, "fail \uD83D\uDE00");
        NativeCall.SendBroadCastGameEvent(35, null);
        NativeCall.SendBroadCastGameEvent(23, "");
        NativeCall.SendBroadCastGameEvent(200, "x\uD800y");
        checkEquals("11\n35|fail \uD83D\uDE00\n35\n23|\n200|x\uFFFDy", Harness.takeDelivered(),
                "SendBroadCastGameEvent raises each event with its payload");

        String device = "{\"UID\": \"d\u00e9vice \uD83D\uDE00\"}";
        NativeCall.UpdateDeviceInfo(device);
        checkEquals("device|" + device, Harness.takeDelivered(),
                "UpdateDeviceInfo hands the record over");

        String url = "http://127.0.0.1/a.png";
        NativeCall.CompleteDownloadImage(png(3, 2), url);
        checkEquals("6|" + url, Harness.takeDelivered(),
                "CompleteDownloadImage raises EVENT_SUCCESS_LOAD_IMAGE");
        checkEquals("3x2", Harness.textureSize(url), "the picture is cached under its url");
        NativeCall.CompleteDownloadImage(png(5, 4), url);
        Harness.takeDelivered();
        checkEquals("5x4", Harness.textureSize(url), "a second picture replaces the first");

        String broken = "http://127.0.0.1/broken.png";
        NativeCall.CompleteDownloadImage(new byte[] {1, 2, 3}, broken);
        NativeCall.CompleteDownloadImage(null, broken);
        checkEquals("7|" + broken + "\n7|" + broken, Harness.takeDelivered(),
                "bytes that do not decode raise EVENT_FAIL_LOAD_IMAGE");
        checkEquals("", Harness.textureSize(broken), "nothing is cached for them");

        // From another thread: nothing happens until the main thread's next frame.
        String later = "http://127.0.0.1/later.png";
        byte[] laterPicture = png(2, 2);
        Thread host = new Thread(() -> {
            NativeCall.SendBroadCastGameEvent(125, "1500");
            NativeCall.CompleteDownloadImage(laterPicture, later);
            NativeCall.UpdateDeviceInfo("{}");
            NativeCall.SendBroadCastGameEvent(130);
        });
        host.start();
        host.join();
        checkEquals("", Harness.takeDelivered(), "calls from another thread wait for a frame");
        Harness.step();
        checkEquals("125|1500\n6|" + later + "\ndevice|{}\n130", Harness.takeDelivered(),
                "then they arrive on the main thread in calling order");
        checkEquals("2x2", Harness.textureSize(later), "and the picture is cached");

        Harness.stop();
    }

    private static void shippedLibrary(String library) {
        System.load(library);
        try {
            NativeCall.SendBroadCastGameEvent(1);
            NativeCall.SendBroadCastGameEvent(1, "text");
            NativeCall.CompleteDownloadImage(new byte[] {0}, "http://127.0.0.1/x.png");
            NativeCall.UpdateDeviceInfo("{}");
            check(true, "the natives of NativeCall bind to the shipped library");
        } catch (UnsatisfiedLinkError e) {
            check(false, "the natives of NativeCall bind to the shipped library: " + e);
        }
    }

    /** The text of the one host call that the library's openURL makes. */
    private static String openURL(byte[] utf8) {
        CoreActivity.calls.clear();
        Harness.openURL(utf8);
        if (CoreActivity.calls.size() != 1) {
            check(false, "openURL made " + CoreActivity.calls.size() + " host calls");
            return null;
        }
        return (String) CoreActivity.calls.get(0).args[0];
    }

    private static List<String> rendered() {
        List<String> out = new ArrayList<>();
        for (CoreActivity.Call call : CoreActivity.calls) out.add(call.toString());
        return out;
    }

    private static byte[] bytes(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    private static byte[] png(int width, int height) throws IOException {
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB);
        image.setRGB(0, 0, 0xFF336699);
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        if (!ImageIO.write(image, "png", out)) throw new IOException("no PNG writer");
        return out.toByteArray();
    }

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        boolean ok = Objects.equals(expected, actual);
        check(ok, ok ? what : what + "\n  expected: " + expected + "\n  actual:   " + actual);
    }
}

package org.tidecatch.testhost;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import org.tidecatch.GameDriver;

/**
 * Loads the game library into this VM as the host application does and drives the game and
 * its platform bridge through the library's test entry point, then checks what reached the
 * host and what the game logged.
 *
 * <p>Arguments: the kind of host on the class path ("recording", "without-vibrate",
 * "throwing": the recording host failing on every call, "missing": no host class), the
 * library, the assets folder and the host class name. Exits 0 when every check holds.
 */
public final class HostBridgeTest {
    private static final String TOAST = "恭喜你获得200金币！🐟 a\u0000b";
    private static final String THREAD_TOAST = "来自另一个线程的消息";
    // The flow below calls every bridge operation this many times in one native call.
    private static final int REPEATS = 10_000;
    // A failing host logs every call; fewer keep that log small.
    private static final int FAILING_REPEATS = 200;

    private static int failures = 0;

    private HostBridgeTest() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 4) {
            System.err.println("usage: HostBridgeTest KIND LIBRARY ASSETS HOST_CLASS");
            System.exit(2);
        }
        Path data = Files.createTempDirectory("tidecatch-host-");
        try {
            System.load(args[1]);
            run(args[0], args[2], data, args[3]);
        } finally {
            removeTree(data);
        }
        System.out.println(failures == 0 ? "all checks hold" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private static void run(String kind, String assets, Path data, String hostClass)
        throws IOException {
        final boolean hasHost = !kind.equals("missing");
        final boolean throwing = kind.equals("throwing");
        final boolean vibrates = kind.equals("recording") || throwing;
        final boolean answers = hasHost && !throwing;
        HostCalls.setFailing(throwing);
        final String mainThread = Thread.currentThread().getName();
        final String builtInConfig =
            Files.readString(Path.of(assets, "config", "analytics.json"), StandardCharsets.UTF_8);

        check(GameDriver.start(assets, data.toString(), 7), "the game starts headless");
        final int hostAsked = hasHost ? 1 : 0;
        check(HostCalls.count("getUmengKey") == hostAsked
                && HostCalls.count("getUmengChanel") == hostAsked,
            "at start the usage statistics ask the host for the key and the channel " + hostAsked
                + " time(s)");
        check(GameDriver.getUmengKey().equals(
                  answers ? HostCalls.KEY : member(builtInConfig, "app_key")),
            "the usage key reads back as " + (answers ? "the host's" : "the built-in one"));
        check(GameDriver.getUmengChanel().equals(
                  answers ? HostCalls.CHANNEL : member(builtInConfig, "channel")),
            "the usage channel reads back as " + (answers ? "the host's" : "the built-in one"));

        // A first run's login reward drops in over the play scene; closed, the sea is free.
        GameDriver.advance(2.5);
        check(dialogs().equals("\"LoginLayer\"") && GameDriver.clickNode("button_close"),
            "the login reward of a first run shows and closes");
        // The first timed level of the day pays 200 coins through the award, which vibrates.
        final int coins = coins();
        GameDriver.advance(122.5);
        check(GameDriver.clickNode("Button_light"), "the free coins are ready to collect");
        GameDriver.advance(0.5);
        check(GameDriver.clickNode("Button_Sure"), "the free-coins message is confirmed");
        GameDriver.advance(0.2);
        check(dialogs().equals("\"GameAwardLayer\""), "the award is on screen");
        List<HostCalls.Call> vibrations = HostCalls.of("vibrate");
        check(vibrates ? vibrations.size() == 1 && vibrations.get(0).argument.equals("2000")
                       : vibrations.isEmpty(),
            vibrates ? "the award vibrates the device for 2000 ms"
                     : "no vibration reaches the host");
        GameDriver.advance(3.5);
        check(dialogs().isEmpty(), "the award runs to its end and closes");
        check(coins() == coins + 200, "the 200 free coins are paid");

        GameDriver.showToast(TOAST);
        List<HostCalls.Call> toasts = HostCalls.of("showToast");
        check(hasHost ? toasts.size() == 1 && toasts.get(0).argument.equals(TOAST)
                    && toasts.get(0).thread.equals(mainThread)
                      : toasts.isEmpty(),
            hasHost ? "a toast in Chinese reaches the host unchanged, on the calling thread"
                    : "a toast without a host does nothing");

        check(GameDriver.toastFromNativeThread(THREAD_TOAST),
            "a native thread is detached again after its call");
        toasts = HostCalls.of("showToast");
        check(hasHost ? toasts.size() == 2 && toasts.get(1).argument.equals(THREAD_TOAST)
                    && !toasts.get(1).thread.equals(mainThread)
                      : toasts.isEmpty(),
            hasHost ? "a toast from a native thread reaches the host on an attached thread"
                    : "a toast from a native thread without a host does nothing");

        GameDriver.exitGame();
        check(HostCalls.count("exitGame") == (hasHost ? 1 : 0),
            hasHost ? "exitGame reaches the host" : "exitGame without a host does nothing");

        final int repeats = throwing ? FAILING_REPEATS : REPEATS;
        final int toastsBefore = HostCalls.count("showToast");
        final int keysBefore = HostCalls.count("getUmengKey");
        final int vibrationsBefore = HostCalls.count("vibrate");
        GameDriver.repeatBridgeCalls(repeats, "提示");
        final int each = hasHost ? repeats : 0;
        check(HostCalls.count("showToast") - toastsBefore == each
                && HostCalls.count("getUmengKey") - keysBefore == each
                && HostCalls.count("vibrate") - vibrationsBefore == (vibrates ? each : 0),
            repeats + " calls of each operation in one native call "
                + (hasHost ? "reach the host" : "do nothing without a host"));

        final double before = time();
        GameDriver.advance(1);
        check(Math.abs(time() - before - 1) < 0.02, "the game goes on running");

        String log = Files.readString(data.resolve("tidecatch.log"), StandardCharsets.UTF_8);
        final boolean lacksVibrate = kind.equals("without-vibrate");
        check(lines(log, "has no static vibrate(I)V") == (lacksVibrate ? 1 : 0),
            lacksVibrate ? "the missing vibrate method is logged once"
                         : "no vibrate method is said to be missing");
        check(lines(log, "the host class " + hostClass + " is missing") == (hasHost ? 0 : 1),
            hasHost ? "no host class is said to be missing"
                    : "the missing host class is logged once");
        int thrown = lines(log, "threw java.lang.IllegalStateException: the test host's");
        check(thrown == (throwing ? HostCalls.total() : 0),
            "every exception the host throws is logged (" + thrown + ")");
        GameDriver.stop();
    }

    private static void check(boolean holds, String what) {
        System.out.println((holds ? "ok: " : "FAILED: ") + what);
        if (!holds) {
            failures++;
        }
    }

    private static int coins() { return (int) number(GameDriver.dump(), "coins"); }

    private static double time() { return number(GameDriver.dump(), "time"); }

    // The names of the dialogs on screen as the dump lists them, without the brackets; the
    // first-run guide, which stands beside the sea on a first run, is left out.
    private static String dialogs() {
        Matcher m = Pattern.compile("\"dialogs\":\\s*\\[([^\\]]*)\\]").matcher(GameDriver.dump());
        if (!m.find()) {
            return "(no list)";
        }
        StringBuilder names = new StringBuilder();
        for (String name : m.group(1).split(",")) {
            String n = name.strip();
            if (!n.isEmpty() && !n.equals("\"FirstRunGuide\"")) {
                names.append(names.length() > 0 ? "," : "").append(n);
            }
        }
        return names.toString();
    }

    private static double number(String json, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":\\s*([-0-9.eE]+)").matcher(json);
        return m.find() ? Double.parseDouble(m.group(1)) : Double.NaN;
    }

    private static String member(String json, String key) {
        Matcher m = Pattern.compile("\"" + key + "\":\\s*\"([^\"]*)\"").matcher(json);
        return m.find() ? m.group(1) : "";
    }

    private static int lines(String log, String part) {
        int count = 0;
        for (String line : log.split("\n")) {
            if (line.contains(part)) {
                count++;
            }
        }
        return count;
    }

    private static void removeTree(Path root) throws IOException {
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path path : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(path);
            }
        }
    }
}

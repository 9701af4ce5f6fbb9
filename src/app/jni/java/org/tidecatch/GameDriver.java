package org.tidecatch;

/**
 * The game library's entry point for a Java host's tests: the game runs without a window
 * on its own clock, and the platform bridge can be called as the game calls it.
 *
 * <p>Load the library first (System.load or System.loadLibrary("tidecatch")). The game runs
 * once a process; every game call comes from the thread that started it.
 */
public final class GameDriver {
    private GameDriver() {}

    /**
     * Starts the game headless: the assets folder, the data folder for the save and the
     * log ("tidecatch.log"), and the seed of its random generator. False when it cannot
     * start (the log says why).
     */
    public static native boolean start(String assetsDir, String dataDir, long seed);

    /** Advances the game by whole frames of 1/60 s. */
    public static native void advance(double seconds);

    /** A touch down and up at a point in design units (960 across, origin bottom left). */
    public static native boolean click(float x, float y);

    /** Clicks the middle of the first node of that name; false when it is missing or hidden. */
    public static native boolean clickNode(String name);

    /** The game's snapshot as JSON text: coins, level, props, fish, the dialogs on screen. */
    public static native String dump();

    /** Ends the run as closing the program does: the game saves. */
    public static native void stop();

    /** The platform bridge's operations, as the game calls them. */
    public static native void showToast(String text);

    public static native void showVibrate(int milliseconds);

    public static native void exitGame();

    public static native String getUmengKey();

    public static native String getUmengChanel();

    /** Every bridge operation that many times within one native call. */
    public static native void repeatBridgeCalls(int times, String toast);

    /** A toast from a native thread the VM does not know; true when it is detached after. */
    public static native boolean toastFromNativeThread(String text);
}

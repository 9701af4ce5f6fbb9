package org.tidecatch.testhost;

import java.util.ArrayList;
import java.util.List;

/**
 * What the test host was asked, in order, with the thread that asked. The host's static
 * methods record here; the test reads it. When failing is on, every host method throws
 * after it was recorded.
 */
public final class HostCalls {
    /** The usage key the test host gives: 24 characters. */
    public static final String KEY = "HOSTKEY0123456789abcdefg";
    /** The channel the test host gives: Chinese and a character beyond the basic plane. */
    public static final String CHANNEL = "测试渠道🐟";

    /** One call of a host method. */
    public static final class Call {
        public final String method;
        public final String argument;
        public final String thread;

        Call(String method, String argument, String thread) {
            this.method = method;
            this.argument = argument;
            this.thread = thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static boolean failing = false;

    private HostCalls() {}

    /** Records a call; throws when failing is on. */
    public static synchronized void record(String method, String argument) {
        calls.add(new Call(method, argument, Thread.currentThread().getName()));
        if (failing) {
            throw new IllegalStateException("the test host's " + method + " fails on purpose");
        }
    }

    public static synchronized void setFailing(boolean on) { failing = on; }

    /** The calls of one method, oldest first. */
    public static synchronized List<Call> of(String method) {
        List<Call> found = new ArrayList<>();
        for (Call call : calls) {
            if (call.method.equals(method)) {
                found.add(call);
            }
        }
        return found;
    }

    public static synchronized int count(String method) { return of(method).size(); }

    public static synchronized int total() { return calls.size(); }
}

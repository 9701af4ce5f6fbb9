/*
 * Turns the program's arguments into the fields of CommandLine in one pass from left to right,
 * then checks the options that depend on each other. Parsing stops at the first problem with a
 * message in error and a false result, and the fields set up to then keep their new values. An
 * option given twice takes its last value. Number texts go through two strict helpers that accept
 * a text only when all of it is a number.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Strict where strtod is lenient: an empty text leaves end at text, "5s" leaves end at the "s",
// and "inf" and "nan" parse but are not finite, so all four are refused. The value in out is
// written even when the result is false, so callers look at it only after success.
bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error such as "1e999" but does not clear it on success, so a
    // value left by an earlier call would fail a good number.
    errno = 0;
    out = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(out);
}

// Base 10 only: "010" is ten, while "0x10" stops at the "x" and "1.5" at the point, and both are
// refused. A minus sign is accepted, and a number too big for long fails through errno.
bool parseInteger(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

}  // namespace

// The adjacent pieces join into one string literal, so the caller has nothing to free. The names
// here are tied to the comparisons in parse() by hand alone; an option added or renamed there
// needs its line changed here too.
const char* CommandLine::usage() {
    return "usage: tidecatch [options]\n"
           "  --help                 this text\n"
           "  --version              the version\n"
           "  --fullscreen           start in fullscreen (--windowed: in a window, the default)\n"
           "  --data-dir DIR         where the save lives (default: $TIDECATCH_DATA_DIR, else\n"
           "                         the user's data directory)\n"
           "  --assets DIR           the assets folder (default: the one beside the binary)\n"
           "  --seed N               seed the random generator with N instead of the clock\n"
           "  --headless             run without a window or sound, as fast as possible\n"
           "  --seconds S            end the run after S seconds of game time\n"
           "  --screenshot FILE      write a PNG of the screen ...\n"
           "  --at S                 ... at S seconds (default: the end of the run)\n"
           "  --script FILE          play timed input from FILE; lines: 'AT touch-down X Y',\n"
           "                         'AT touch-move X Y', 'AT touch-up X Y', 'AT click X Y',\n"
           "                         'AT key back' (AT seconds, X Y design units)\n"
           "  --dump FILE            write a JSON snapshot of the game when the run ends\n"
           "  --from-play            count --seconds, --at, --fast-forward and the script's\n"
           "                         times from the play scene's entry, not from the start\n"
           "  --fast-forward S       in a window, run the first S seconds as fast as possible\n"
           "                         without drawing, then go on in real time\n"
           "  --frame-log FILE       in a window, write a line per frame shown: time, frame\n"
           "                         and busy milliseconds, steps, quads, batches, screens of\n"
           "                         fill, what is on screen\n"
           "  --draw-all             draw everything as asked, saving no fill (a reference)\n"
           "  --usage-report         print what the local usage statistics recorded\n"
           "  --no-focus-pause       keep playing when the window loses focus\n"
           "  --verbose              more detail in the log\n"
           "keys: Escape back, F11 or Alt+Enter fullscreen, F12 screenshot, M sound on/off\n";
}

bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Options that take a value read the next argument.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read again as an option. It is taken
            // whatever it looks like: "--dump --verbose" sets dumpFile to "--verbose" and leaves
            // verbose alone.
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            help = true;
        } else if (!std::strcmp(arg, "--version")) {
            version = true;
        } else if (!std::strcmp(arg, "--fullscreen")) {
            fullscreen = true;
        } else if (!std::strcmp(arg, "--windowed")) {
            // Shares its flag with --fullscreen, so the later of the two on the line wins.
            fullscreen = false;
        } else if (!std::strcmp(arg, "--headless")) {
            headless = true;
        } else if (!std::strcmp(arg, "--usage-report")) {
            usageReport = true;
        } else if (!std::strcmp(arg, "--no-focus-pause")) {
            noFocusPause = true;
        } else if (!std::strcmp(arg, "--verbose")) {
            verbose = true;
        } else if (!std::strcmp(arg, "--from-play")) {
            fromPlay = true;
        } else if (!std::strcmp(arg, "--draw-all")) {
            drawAll = true;
        } else if (!std::strcmp(arg, "--frame-log")) {
            if (!value(v))
                return false;
            frameLog = v;
        } else if (!std::strcmp(arg, "--data-dir")) {
            if (!value(v)) return false;
            dataDir = v;
        } else if (!std::strcmp(arg, "--assets")) {
            if (!value(v)) return false;
            assetsDir = v;
        } else if (!std::strcmp(arg, "--screenshot")) {
            if (!value(v)) return false;
            screenshotFile = v;
        } else if (!std::strcmp(arg, "--script")) {
            if (!value(v)) return false;
            scriptFile = v;
        } else if (!std::strcmp(arg, "--dump")) {
            if (!value(v)) return false;
            dumpFile = v;
        } else if (!std::strcmp(arg, "--seed")) {
            long n = 0;
            if (!value(v)) return false;
            // Parsed into a local first, so a bad text leaves seed as it was.
            if (!parseInteger(v, n)) {
                error = std::string("--seed needs a whole number, not '") + v + "'";
                return false;
            }
            seed = n;
        } else if (!std::strcmp(arg, "--seconds") || !std::strcmp(arg, "--at") ||
                   !std::strcmp(arg, "--fast-forward")) {
            // The three options that take seconds share this branch and its checks, and the third
            // character of the name then picks the field: "s" for --seconds, "a" for --at,
            // anything else for --fast-forward. Another option joining the branch needs a letter
            // of its own there.
            double s = 0;
            if (!value(v)) return false;
            // Zero passes; the sign is tested only after the text has parsed, so s holds a real
            // number by then.
            if (!parseNumber(v, s) || s < 0) {
                error = std::string(arg) + " needs a number of seconds, not '" + v + "'";
                return false;
            }
            (arg[2] == 's' ? seconds : arg[2] == 'a' ? screenshotAt : fastForward) = s;
        } else {
            // Names must match in full, so "--seed=5" ends up here, as does a bare word that no
            // option took as its value.
            error = std::string("unknown option '") + arg + "' (see --help)";
            return false;
        }
    }
    // Options that need each other are checked after the loop so that their order does not matter:
    // "--at 5 --screenshot a.png" and the reverse both pass.
    if (screenshotAt && screenshotFile.empty()) {
        error = "--at needs --screenshot FILE";
        return false;
    }
    if (headless && !seconds) {
        error = "--headless needs --seconds S (a headless run must end by itself)";
        return false;
    }
    return true;
}

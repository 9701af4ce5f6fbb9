/*
 * Turns the program's arguments into the fields of a CommandLine. parse() walks the words once,
 * splits each into a name and an optional attached value, and looks the name up among the flags,
 * then the text options, then the numeric ones. Rules that tie two options together are checked
 * after the last word. The first problem stops the run through the arguments with a message in
 * error, and fields set before it keep their values.
 */
#include "harness/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// errno is cleared first because strtod sets it on a range error but never resets it. The end
// pointer rejects text with no number ("abc") and trailing characters ("5s"); isfinite rejects
// "inf" and "nan", which strtod accepts.
bool parseNumber(const char* text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return errno == 0 && end != text && *end == '\0' && std::isfinite(out);
}

// Base 10 is fixed, so "010" is 10 and "0x10" fails at the x. A minus sign is accepted, and a
// number too large for long fails through errno.
bool parseInteger(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0';
}

// Options without a value and what they set.
struct Flag {
    const char* name;
    // A pointer to member, so that one table row can name the field to set and parse() needs no
    // branch per flag.
    bool CommandLine::*member;
    bool value;
};
// --fullscreen and --windowed set separate fields, so giving both leaves both set; nothing here
// picks between them.
constexpr Flag kFlags[] = {
    {"--help", &CommandLine::help, true},
    {"-h", &CommandLine::help, true},
    {"--version", &CommandLine::version, true},
    {"--fullscreen", &CommandLine::fullscreen, true},
    {"--windowed", &CommandLine::windowed, true},
    {"--headless", &CommandLine::headless, true},
    {"--usage-report", &CommandLine::usageReport, true},
    {"--no-focus-pause", &CommandLine::noFocusPause, true},
    {"--verbose", &CommandLine::verbose, true},
    {"--from-play", &CommandLine::fromPlay, true},
    {"--draw-all", &CommandLine::drawAll, true},
};

// Options whose value is kept as it is given.
struct TextOption {
    const char* name;
    std::string CommandLine::*member;
};
const TextOption kTextOptions[] = {
    {"--data-dir", &CommandLine::dataDir},
    {"--assets", &CommandLine::assetsDir},
    {"--screenshot", &CommandLine::screenshotFile},
    {"--script", &CommandLine::scriptFile},
    {"--dump", &CommandLine::dumpFile},
    {"--language", &CommandLine::language},
    {"--frame-log", &CommandLine::frameLog},
};

// Works on either table because both row types have a name. The whole name must match, so "--head"
// does not find "--headless".
template <typename Option, size_t N>
const Option* findOption(const Option (&options)[N], const std::string& name) {
    for (const Option& option : options) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

// The text is written by hand and not built from the tables, so a new option has to be added here
// as well.
const char* CommandLine::usage() {
    return "usage: tidecatch [options]\n"
           "  --help                 this text\n"
           "  --version              the version\n"
           "  --fullscreen           start in fullscreen (--windowed: in a window; with\n"
           "                         neither, as the settings say: a window at first)\n"
           "  --data-dir DIR         where the save lives (default: $TIDECATCH_DATA_DIR, else\n"
           "                         the user's data directory)\n"
           "  --assets DIR           the assets folder (default: the installed one, found\n"
           "                         from the binary as ../share/tidecatch)\n"
           "  --seed N               seed the random generator with N instead of the clock\n"
           "  --headless             run without a window or sound, as fast as possible\n"
           "  --seconds S            end the run after S seconds of game time (0: after the\n"
           "                         first frame)\n"
           "  --screenshot FILE      write a PNG of the screen ...\n"
           "  --at S                 ... at S seconds (default: the end of the run)\n"
           "  --script FILE          play timed input from FILE; lines: 'AT touch-down X Y',\n"
           "                         'AT touch-move X Y', 'AT touch-up X Y', 'AT click X Y',\n"
           "                         'AT right-click X Y', 'AT hold X Y SECONDS',\n"
           "                         'AT key NAME', 'AT pad BUTTON', 'AT pad-stick X Y'\n"
           "                         (AT seconds, X Y design units; see the README)\n"
           "  --dump FILE            write a JSON snapshot of the game when the run ends\n"
           "  --from-play            count --seconds, --at, --fast-forward and the script's\n"
           "                         times from the play scene's entry, not from the start\n"
           "  --fast-forward S       in a window, run the first S seconds as fast as possible\n"
           "                         without drawing, then go on in real time\n"
           "  --frame-log FILE       in a window, write a line per frame shown: time, frame\n"
           "                         and busy milliseconds, steps, quads, batches, screens of\n"
           "                         fill, what is on screen\n"
           "  --draw-all             draw everything as asked, saving no fill (a reference)\n"
           "  --language en|zh       play in English or Chinese, and keep it for later runs\n"
           "                         (default: the system's locale, zh* for Chinese)\n"
           "  --usage-report         print what the local usage statistics recorded\n"
           "  --no-focus-pause       keep playing when the window loses focus\n"
           "  --verbose              more detail in the log\n"
           "options that take a value also take it as --option=VALUE\n"
           "keys: Escape back, P pause, F1 paytable, Space fire, F11 or Alt+Enter fullscreen,\n"
           "      F12 screenshot, M sound on/off; right-click locks on a fish\n";
}

// A repeated option overwrites its earlier value: "--seed 1 --seed 2" leaves 2. Parsing goes on
// after --help, so a bad option behind it still fails. error is written only on failure.
bool CommandLine::parse(int argc, const char* const* argv, std::string& error) {
    bool operandsOnly = false;  // after "--" every argument is an operand
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // No operands are accepted, so a plain word, an empty one or a lone "-" is an error, as is
        // anything after "--". A "--" at the very end passes.
        if (operandsOnly || word.size() < 2 || word[0] != '-') {
            error = "unexpected argument '" + word + "' (see --help)";
            return false;
        }
        if (word == "--") {
            operandsOnly = true;
            continue;
        }
        // "--name=value" carries its value in the same word; otherwise it is the next one.
        const size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const bool attached = equals != std::string::npos;
        std::string v = attached ? word.substr(equals + 1) : std::string();
        // Leaves the option's value in v, or sets error and returns false. Call it at most once
        // per option: for a detached value it advances i, so that the loop does not read that word
        // again as an option.
        auto takeValue = [&]() {
            if (attached) {
                if (v.empty()) {
                    error = name + " needs a value after '='";
                    return false;
                }
                return true;
            }
            if (i + 1 >= argc) {
                error = name + " needs a value";
                return false;
            }
            // The next word is taken whatever it looks like, which lets "--seed -5" work; it also
            // means "--script --headless" names a file "--headless".
            v = argv[++i];
            return true;
        };

        // Flags come first and never call takeValue(), so the word after a flag is parsed on its
        // own.
        if (const Flag* flag = findOption(kFlags, name)) {
            if (attached) {
                error = name + " takes no value, not '" + v + "'";
                return false;
            }
            this->*flag->member = flag->value;
        } else if (const TextOption* text = findOption(kTextOptions, name)) {
            if (!takeValue())
                return false;
            this->*text->member = v;
        } else if (name == "--seed") {
            long n = 0;
            if (!takeValue())
                return false;
            if (!parseInteger(v.c_str(), n)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return false;
            }
            seed = n;
        } else if (name == "--seconds" || name == "--at" || name == "--fast-forward") {
            double s = 0;
            if (!takeValue())
                return false;
            // The sign is checked here because parseNumber() accepts negative numbers; "0" passes
            // and "-1" does not.
            if (!parseNumber(v.c_str(), s) || s < 0) {
                error = name + " needs a number of seconds, 0 or more, not '" + v + "'";
                return false;
            }
            (name == "--seconds" ? seconds : name == "--at" ? screenshotAt : fastForward) = s;
        } else {
            error = "unknown option '" + name + "' (see --help)";
            return false;
        }
    }
    // Checked after the loop so that the order of the options does not matter: "--at 3
    // --screenshot a.png" is as good as the reverse.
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

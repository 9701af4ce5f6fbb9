#include <cstdio>
#include <string>

#include "app/CommandLine.h"

// Command line of the game; the application object takes over from here.
int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "tidecatch: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tidecatch %s\n", TIDECATCH_VERSION);
        return 0;
    }
    std::fputs(CommandLine::usage(), stdout);
    return 0;
}

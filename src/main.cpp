#include <cstdio>
#include <cstring>

// Command line of the game; the application object takes over from here.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("tidecatch %s\n", TIDECATCH_VERSION);
            return 0;
        }
    }
    std::printf("usage: tidecatch [--help] [--version]\n");
    return 0;
}

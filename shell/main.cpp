// shell/main.cpp -- the magazine's entry point and its two informational options
#include <cstdio>
#include <cstring>

#include "shell/shell.h"

namespace {

// An argument is echoed with its control bytes escaped, so it cannot drive the terminal.
void PrintArgument(const char* arg)
{
    // Read as unsigned, so bytes from 128 up are not taken for negative control values; they are
    // printed unchanged, which keeps UTF-8 text readable.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(arg); *c; ++c) {
        if (*c < 32 || *c == 127) {
            std::fprintf(stderr, "\\x%02x", *c);
        } else {
            std::fputc(*c, stderr);
        }
    }
}

void PrintHelp()
{
    // The issue macro is joined to its neighbours at compile time, so it must expand to a string
    // literal.
    std::fputs(
        "Usage: quorvane [--help | --version]\n"
        "\n"
        "THE QUORVANE " QUORVANE_ISSUE
        ", a chart magazine. Started without arguments it opens full\n"
        "screen with its intro, then shows the reader; it reads and writes no files.\n"
        "\n"
        "  --help     print this text and end\n"
        "  --version  print the program's version and end\n"
        "\n"
        "Keys: Escape or the left mouse button leave the intro; Escape ends the reader.\n"
        "Up/Down, the wheel, the arrow buttons or dragging scroll the page; Left/Right set\n"
        "the speed of the bottom scroller; Alt+Enter switches between full screen and a\n"
        "window. The buttons on the screen choose the section and the tune.\n"
        "\n"
        "Exit status: 0 when the reader ends, 255 when the screen cannot be opened,\n"
        "2 for an argument it does not know.\n",
        stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // The magazine takes no arguments: a mistyped one must not start it full screen.
    bool help = false, version = false;
    // All arguments are checked before anything is printed to stdout, so an unknown one ends with
    // status 2 even after a valid --help.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            help = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            version = true;
        } else {
            std::fputs("quorvane: unknown argument '", stderr);
            PrintArgument(argv[i]);
            std::fputs("' (try --help)\n", stderr);
            return 2;
        }
    }
    // Help wins when both options are given.
    if (help) {
        PrintHelp();
    } else if (version) {
        std::fputs("quorvane " QUORVANE_VERSION "\n", stdout);
    }
    // The text may still sit in the stdio buffer, so the flush is what reveals a failed write,
    // such as to a full disk; that gives status 1.
    if (help || version)
        return std::fflush(stdout) == 0 ? 0 : 1;
    // RunMagazine finishes through EndProcess, which sets the exit status, so no return follows.
    RunMagazine();
}

// bamso-sim: runs the game's rules headless on virtual time. Reads a script from
// standard input and carries out each line as it arrives, writing one JSON
// line for each dump or refusal.
//
// Exit codes: 0 at the end of the script; 1 when the output cannot be
// written (quietly when its reader has gone away); 2 when standard input
// cannot be read, with the reason on one line.

#include "sim/Sim.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>

#ifndef __EMSCRIPTEN__
#include <sys/stat.h>
#endif

namespace {

// Why standard input cannot be read at all; empty when it may be.
std::string unreadableInput()
{
#ifndef __EMSCRIPTEN__
    struct stat st {};
    if (::fstat(0, &st) != 0)
        return errno == EBADF ? "it is closed" : std::strerror(errno);
    if (S_ISDIR(st.st_mode))
        return "it is a directory";
#endif
    return {};
}

int inputFailure(const std::string& why)
{
    std::cerr << "bamso-sim: cannot read standard input: " << why << '\n';
    return 2;
}

} // namespace

int main()
{
#ifndef __EMSCRIPTEN__
    // A reader that goes away is a write error to see, not a signal to die of.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::ios::sync_with_stdio(false);
    if (const std::string why = unreadableInput(); !why.empty())
        return inputFailure(why);

    // Each printed line goes out at once, so that a driver on the other end
    // of a pipe can answer it; a write that fails ends the run.
    bool written = true;
    int writeError = 0;
    const std::string readError = bamso::sim::runStream(std::cin, [&](const std::string& line) {
        errno = 0;
        std::cout << line << '\n';
        std::cout.flush();
        if (written && !std::cout) {
            written = false;
            writeError = errno;
        }
        return written;
    });
    if (!written) {
        if (writeError != EPIPE)
            std::cerr << "bamso-sim: cannot write the output\n";
        return 1;
    }
    if (!readError.empty())
        return inputFailure(readError);
    return 0;
}

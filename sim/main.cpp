// bamso-sim: runs the game's rules headless on virtual time. Reads a script from
// standard input and carries out each line as it arrives, writing one JSON
// line for each dump or refusal. Fails when its output cannot be written.

#include "sim/Sim.h"

#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    // Each printed line goes out at once, so that a driver on the other end
    // of a pipe can answer it; a write that fails ends the run.
    bool written = true;
    bamso::sim::runStream(std::cin, [&written](const std::string& line) {
        std::cout << line << '\n';
        std::cout.flush();
        written = written && static_cast<bool>(std::cout);
        return written;
    });
    if (!written) {
        std::cerr << "bamso-sim: cannot write the output\n";
        return 1;
    }
    return 0;
}

// bamso-sim: runs the game's rules headless on virtual time. Reads a script from
// standard input to its end and writes one JSON line for each dump or refusal.

#include "sim/Sim.h"

#include <iostream>
#include <iterator>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false);
    std::string script;
    char buffer[65536];
    while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0)
        script.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
    if (std::cin.bad())
        return 2;
    sim::runScript(script, [](const std::string& line) { std::cout << line << '\n'; });
    std::cout.flush();
    return 0;
}

// gen_sounds OUTDIR: writes the game's sound effects, Star.wav and
// oklaski.wav, into OUTDIR (created if needed). Run by the build; the same
// bytes come out every time.

#include "SoundSynth.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace {

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "gen_sounds: cannot write " << path.string() << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: gen_sounds OUTDIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "gen_sounds: cannot create " << dir.string() << ": " << ec.message() << '\n';
        return 1;
    }
    const bool ok = writeFile(dir / "Star.wav", bamso::tools::makeStarWav())
                    && writeFile(dir / "oklaski.wav", bamso::tools::makeApplauseWav());
    return ok ? 0 : 1;
}

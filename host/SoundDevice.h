#pragma once

// The game's media player on top of our SDL sound player. The game asks for
// its WAV files with Windows spelling; the name is matched without regard to
// case before the file is opened.

#include "host/SdlSoundPlayer.h"
#include "toolkit/Platform.h"

namespace bamso::host {

class SoundDevice : public kit::SoundDevice {
public:
    std::string open(const std::string& path) override;
    void play() override { player_.play(); }
    void close() override { player_.close(); }

    const SdlSoundPlayer& player() const { return player_; }

private:
    SdlSoundPlayer player_;
};

} // namespace bamso::host

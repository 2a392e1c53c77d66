#pragma once

// The game's sound player, on SDL2_mixer. It plays one WAV file at a time:
// opening a new sound stops and frees the one before, so a new chime always
// cuts off a sound that is still playing. The game asks for its WAV files
// with Windows spelling; the name is matched without regard to case before
// the file is opened.
//
// SDL itself is loaded with the first open (see SoundEngine.h); until then
// the player costs nothing.

#include "toolkit/Platform.h"

#include <memory>
#include <string>

namespace bamso::host {

class SoundEngine;

// Loads the sound module from programDir, or else from the system's library
// path; null and the reason in `error` when neither works. The player uses
// the directory of the real executable.
void* openSoundModule(const std::string& programDir, std::string& error);

class SdlSoundPlayer : public kit::SoundDevice {
public:
    SdlSoundPlayer(); // does not load SDL or open the audio device yet
    ~SdlSoundPlayer() override; // halts and frees everything, closes audio

    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Loads the whole file synchronously. Closes (halts and frees) a sound
    // already open first. Returns an empty string on success, otherwise the
    // sound system's error text.
    std::string open(const std::string& path) override;
    // Starts the opened sound from its start and returns at once; a failure
    // is ignored.
    void play() override;
    // Halts and frees the open sound.
    void close() override;
    bool isPlaying() const;
    // Seconds of the playing sound played since its latest start; 0 when silent.
    double playedSeconds() const;

private:
    std::unique_ptr<SoundEngine> engine_;
};

} // namespace bamso::host

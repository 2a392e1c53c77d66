#pragma once

// The game's sound player, on SDL2_mixer. It plays one WAV file at a time:
// opening a new sound stops and frees the one before, so a new chime always
// cuts off a sound that is still playing.

#include <string>

struct Mix_Chunk;

namespace bamso::host {

class SdlSoundPlayer {
public:
    SdlSoundPlayer(); // does not open the audio device yet
    ~SdlSoundPlayer(); // halts and frees everything, closes audio

    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    // Loads the whole file synchronously. Closes (halts and frees) a sound
    // already open first. Returns an empty string on success, otherwise the
    // sound system's error text.
    std::string open(const std::string& path);
    // Starts the opened sound from its start and returns at once; a failure
    // is ignored.
    void play();
    // Halts and frees the open sound.
    void close();
    bool isPlaying() const;

private:
    std::string openAudio();

    Mix_Chunk* chunk_ = nullptr;
    bool ownsSdlAudio_ = false; // we initialised SDL's audio subsystem
    bool audioOpen_ = false; // the mixer holds the audio device
};

} // namespace bamso::host

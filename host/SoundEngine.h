#pragma once

// What the sound player asks of the SDL side. SDL2 and SDL2_mixer, with the
// forty-odd libraries they pull in, live in a module of their own that is
// loaded when the first sound is opened: linked into the game they would be
// loaded at every start, before the window could show.

#include <string>

namespace bamso::host {

class SoundEngine {
public:
    virtual ~SoundEngine() = default;
    virtual std::string open(const std::string& path) = 0;
    virtual void play() = 0;
    virtual void close() = 0;
    virtual bool isPlaying() const = 0;
    // How much of the playing sound the mixer has played since it started.
    virtual double playedSeconds() const = 0;
};

// The module's file, beside the executable, and its one entry point: it
// makes an engine that has not opened the audio device yet.
inline constexpr const char* kSoundModuleFile = "libbamso_sdlsound.so";
inline constexpr const char* kSoundModuleEntry = "bamso_make_sound_engine";
using MakeSoundEngine = SoundEngine* ();

} // namespace bamso::host

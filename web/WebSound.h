#pragma once

// The game's sound player in a browser: the same WAV files, fetched from the
// page's own folder and played through Web Audio.
//
// open() fetches, checks and decodes the whole file while the game waits, as
// the desktop player loads it, and reports a file that cannot be had in the
// same words: the file's name and why. A new open stops and drops the sound
// before it. play() returns at once and starts the sound from its beginning.
//
// A browser lets a page make sound only after the player has touched it. The
// first press of a pointer or a key anywhere in the page unlocks the sound;
// a sound asked for before that is loaded, checked and started all the same,
// and is heard the moment the page is unlocked.

#include "toolkit/Platform.h"

#include <string>

namespace bamso::web {

class WebSoundDevice : public kit::SoundDevice {
public:
    WebSoundDevice();
    ~WebSoundDevice() override;

    WebSoundDevice(const WebSoundDevice&) = delete;
    WebSoundDevice& operator=(const WebSoundDevice&) = delete;

    std::string open(const std::string& path) override;
    void play() override;
    void close() override;
};

// The address of a sound file, relative to the page: the game's path with
// Windows separators turned into a web address's.
std::string soundAddress(const std::string& path);

} // namespace bamso::web

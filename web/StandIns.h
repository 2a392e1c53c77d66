#pragma once

// Stand-ins for the sound, help and link services until their real
// implementations arrive: they do nothing.

#include "toolkit/Platform.h"

#include <string>

namespace bamso::web {

class WebSoundDevice : public kit::SoundDevice {
public:
    std::string open(const std::string&) override { return {}; }
    void play() override {}
    void close() override {}
};

class WebHelpViewer {
public:
    void request(const std::string&, int, int) {}
};

inline void openAddress(const std::string&) {}

} // namespace bamso::web

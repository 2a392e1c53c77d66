#pragma once

// The sound directory and the player, simulated: each of the two sound files is
// there and fine, missing, or there but unplayable. Nothing is heard; opens and
// failures are recorded.

#include "sim/EventLog.h"
#include "toolkit/Platform.h"

#include <map>
#include <optional>
#include <string>

namespace bamso::sim {

enum class FileState { Ok, Missing, Broken };

inline constexpr const char* kExecutableDir = "/opt/bamso/";
inline constexpr const char* kSoundDir = "/opt/bamso/SOUND/";

class SimSound : public kit::SoundDevice {
public:
    explicit SimSound(EventLog& events);

    // Only the game's two files are known: "star.wav" and "oklaski.wav", in any case.
    static bool knownFile(const std::string& name);
    void setState(const std::string& name, FileState state);
    // Is there a file at the path? Names match without regard to case.
    bool exists(const std::string& path) const;

    std::string open(const std::string& path) override;
    void play() override;
    void close() override;

private:
    // The state of the file a path names; missing for anything outside the sound directory.
    FileState stateOf(const std::string& path) const;

    EventLog& events_;
    std::map<std::string, FileState> files_;
    std::optional<std::string> opened_;
};

} // namespace bamso::sim

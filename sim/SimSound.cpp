/*
 * Simulates the sound directory as a map from lowercased file names to their state, with both game
 * files starting fine. A path is matched by stripping kSoundDir and lowercasing the rest. open
 * records a failure for any state other than Ok, and play records the name that was opened.
 */
#include "sim/SimSound.h"

#include <algorithm>
#include <cctype>

namespace bamso::sim {

namespace {
std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

SimSound::SimSound(EventLog& events) : events_(events)
{
    files_["star.wav"] = FileState::Ok;
    files_["oklaski.wav"] = FileState::Ok;
}

bool SimSound::knownFile(const std::string& name)
{
    const std::string n = lower(name);
    return n == "star.wav" || n == "oklaski.wav";
}

void SimSound::setState(const std::string& name, FileState state)
{
    files_[lower(name)] = state;
}

FileState SimSound::stateOf(const std::string& path) const
{
    const std::string dir = kSoundDir;
    // The directory prefix is compared case-sensitively; only the name after it is lowercased, so
    // "/opt/bamso/sound/star.wav" counts as missing.
    if (path.compare(0, dir.size(), dir) != 0)
        return FileState::Missing;
    const auto it = files_.find(lower(path.substr(dir.size())));
    return it == files_.end() ? FileState::Missing : it->second;
}

bool SimSound::exists(const std::string& path) const
{
    return stateOf(path) != FileState::Missing;
}

std::string SimSound::open(const std::string& path)
{
    // Any earlier file is closed first, so a failed open leaves nothing opened and a later play
    // records nothing.
    close();
    if (stateOf(path) == FileState::Ok) {
        opened_ = path.substr(std::string(kSoundDir).size());
        return {};
    }
    std::string error = "cannot open " + path;
    events_.record("soundError", error);
    return error;
}

void SimSound::play()
{
    if (opened_)
        events_.record("sound", *opened_);
}

void SimSound::close()
{
    opened_.reset();
}

} // namespace bamso::sim

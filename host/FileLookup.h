#pragma once

// The game names its files as a Windows user would, without caring for case
// ("STAR.WAV" for "Star.wav"). Here the file name is matched that way within
// its directory; the directory part must be spelled as it is on disk.

#include <optional>
#include <string>

namespace bamso::host {

// The path of the regular file that `path` names, its name matched without
// regard to case; nothing when there is no such file. An exact match wins.
std::optional<std::string> findFileIgnoringCase(const std::string& path);

} // namespace bamso::host

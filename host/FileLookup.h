#pragma once

// The game names its files as a Windows user would, without caring for case
// ("STAR.WAV" for "Star.wav"). Here the file name is matched that way within
// its directory; the directory part must be spelled as it is on disk.
//
// Case is folded by ASCII rules alone: under a Turkish locale the C library
// lowers 'I' to a dotless i, and "OKLASKI.WAV" would no longer find
// "oklaski.wav".

#include <optional>
#include <string>

namespace bamso::host {

// The path of the regular file that `path` names, its name matched without
// regard to case; nothing when there is no such file. An exact match wins.
std::optional<std::string> findFileIgnoringCase(const std::string& path);

// The path of whatever `path` names, its name matched without regard to case:
// a regular file if there is one, otherwise any other entry of that name (a
// directory, a pipe, a device, a dangling link), so that whoever opens it can
// say what is wrong with it. Nothing when no entry has that name.
std::optional<std::string> findEntryIgnoringCase(const std::string& path);

} // namespace bamso::host

#pragma once

// The checks a sound file passes before the mixer may decode it. The mixer
// reads the whole file and converts all of it to the output format at once,
// while the game waits: a pipe would block it for as long as nobody writes,
// a device would fill memory without end, and a small WAV with a silly
// header can decode to gigabytes. So the file is opened without blocking,
// must be a regular file, and its header is read first: only a WAV whose
// decoded sound is of a sensible size goes on to the mixer. The header is
// read as the desktop's decoder reads it (SDL's WAV loader, under SDL_mixer),
// so that the fields judged are the fields decoded; the web edition's
// browser decodes the same files.
//
// Refusals name the file and say why, as the sound system's own errors do.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace bamso::sound {

// What the mixer turns every sound into.
struct MixerFormat {
    int rate = 44100;
    int channels = 2;
    int bytesPerSample = 2;
};

// The game's own sounds decode to well under 2 MiB; this leaves room for
// anyone's own effects of a few minutes, and no more.
inline constexpr std::uint64_t kMaxDecodedSoundBytes = 32u * 1024u * 1024u;
// The sample rates and channel counts a sound may have.
inline constexpr std::uint32_t kMinSoundRate = 4000;
inline constexpr std::uint32_t kMaxSoundRate = 192000;
inline constexpr unsigned kMaxSoundChannels = 8;

// The same checks on a sound already read into memory, as a sound fetched
// from a web server is: empty when it may be decoded, otherwise why not
// (without the file's name).
std::string refusalOfWav(const unsigned char* bytes, std::size_t size, const MixerFormat& mixer);
// The bytes such a sound takes once decoded and mixed, as the check counts
// them (never fewer than the mixer makes); nothing when it is refused.
std::optional<std::uint64_t> decodedBytesOfWav(const unsigned char* bytes, std::size_t size,
                                               const MixerFormat& mixer);

// A sound file opened for reading, or the reason it was refused. Owns its
// descriptor until release().
class CheckedSoundFile {
public:
    static CheckedSoundFile open(const std::string& path, const MixerFormat& mixer);

    ~CheckedSoundFile();
    CheckedSoundFile(CheckedSoundFile&& other) noexcept;
    CheckedSoundFile& operator=(CheckedSoundFile&&) = delete;
    CheckedSoundFile(const CheckedSoundFile&) = delete;
    CheckedSoundFile& operator=(const CheckedSoundFile&) = delete;

    bool ok() const { return fd_ >= 0; }
    // Empty when the file passed.
    const std::string& error() const { return error_; }
    // The descriptor, in blocking mode and at the start of the file; the
    // caller closes it from now on.
    int release();

private:
    CheckedSoundFile(int fd, std::string error) : fd_(fd), error_(std::move(error)) {}

    int fd_ = -1;
    std::string error_;
};

} // namespace bamso::sound

#include "sound/SoundFileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace bamso::sound {

namespace {

// Nothing of ours comes near this; reading a bigger file would only feed a
// decode that the header check would refuse anyway.
constexpr std::uint64_t kMaxSoundFileBytes = 64u * 1024u * 1024u;
// A WAV holds a handful of chunks; a file made of thousands is not a sound.
constexpr int kMaxChunks = 4096;

// Format tags whose samples are 4-bit codes.
constexpr std::uint16_t kMsAdpcm = 0x0002;
constexpr std::uint16_t kImaAdpcm = 0x0011;

std::string describeKind(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "is a named pipe, not a sound file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device, not a sound file";
    if (S_ISSOCK(mode))
        return "is a socket, not a sound file";
    return "is not a regular file";
}

std::uint32_t le(const unsigned char* at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | at[i];
    return v;
}

bool readAt(int fd, std::uint64_t offset, unsigned char* into, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, into + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads `count` bytes at `offset`; false when the source ends before.
using ReadAt = std::function<bool(std::uint64_t offset, unsigned char* into, std::size_t count)>;

// What the header says about the sound.
struct WavFacts {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::uint64_t dataBytes = 0; // as much of the data chunk as the file holds
};

// Walks the chunks up to the sample data; the reason when the file is no WAV
// at all.
std::pair<std::optional<WavFacts>, std::string> readWavFacts(const ReadAt& read, std::uint64_t fileSize)
{
    std::array<unsigned char, 12> riff{};
    if (fileSize < riff.size() || !read(0, riff.data(), riff.size())
        || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return {std::nullopt, "not a WAV file"};

    WavFacts facts;
    bool haveFormat = false;
    std::uint64_t at = riff.size();
    for (int chunk = 0; chunk < kMaxChunks && at + 8 <= fileSize; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!read(at, head.data(), head.size()))
            break;
        const std::uint32_t size = le(head.data() + 4, 4);
        const std::uint64_t body = at + head.size();
        if (std::memcmp(head.data(), "fmt ", 4) == 0 && size >= 16) {
            std::array<unsigned char, 26> fmt{};
            const std::size_t want = std::min<std::size_t>(size, fmt.size());
            if (body + want > fileSize || !read(body, fmt.data(), want))
                break;
            facts.format = static_cast<std::uint16_t>(le(fmt.data(), 2));
            facts.channels = static_cast<std::uint16_t>(le(fmt.data() + 2, 2));
            facts.rate = le(fmt.data() + 4, 4);
            facts.bits = static_cast<std::uint16_t>(le(fmt.data() + 14, 2));
            haveFormat = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!haveFormat)
                return {std::nullopt, "not a WAV file: its sound data comes before its format"};
            facts.dataBytes = std::min<std::uint64_t>(size, fileSize - body);
            return {facts, {}};
        }
        at = body + size + (size & 1u);
    }
    return {std::nullopt, haveFormat ? "not a WAV file: it holds no sound data" : "not a WAV file: it has no format"};
}

// The bytes the sound takes once the mixer has converted it: an upper
// bound, since 4-bit codes are taken to fill every byte of their blocks.
std::uint64_t decodedBytes(const WavFacts& wav, const MixerFormat& mixer)
{
    const bool adpcm = wav.format == kMsAdpcm || wav.format == kImaAdpcm;
    const std::uint64_t bitsPerSample = adpcm ? 4 : std::max<std::uint16_t>(wav.bits, 4);
    const std::uint64_t frames = wav.dataBytes * 8 / (bitsPerSample * wav.channels);
    const std::uint64_t mixedFrames = (frames * static_cast<std::uint64_t>(mixer.rate) + wav.rate - 1) / wav.rate;
    return mixedFrames * static_cast<std::uint64_t>(mixer.channels) * static_cast<std::uint64_t>(mixer.bytesPerSample);
}

std::string mib(std::uint64_t bytes)
{
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB";
}

// Empty when the sound may be decoded.
std::string refusalFor(const WavFacts& wav, const MixerFormat& mixer)
{
    if (wav.channels == 0)
        return "has no channels";
    if (wav.channels > kMaxSoundChannels)
        return "has " + std::to_string(wav.channels) + " channels, more than "
               + std::to_string(kMaxSoundChannels);
    if (wav.rate < kMinSoundRate || wav.rate > kMaxSoundRate)
        return "has a sample rate of " + std::to_string(wav.rate) + " Hz, outside " + std::to_string(kMinSoundRate)
               + " to " + std::to_string(kMaxSoundRate) + " Hz";
    if (const std::uint64_t bytes = decodedBytes(wav, mixer); bytes > kMaxDecodedSoundBytes)
        return "would take " + mib(bytes) + " once decoded, more than " + mib(kMaxDecodedSoundBytes);
    return {};
}

// Empty when the sound of `size` bytes may be decoded.
std::string checkWav(const ReadAt& read, std::uint64_t size, const MixerFormat& mixer)
{
    if (size > kMaxSoundFileBytes)
        return "file too large for a sound";
    const auto [wav, notWav] = readWavFacts(read, size);
    if (!wav)
        return notWav;
    return refusalFor(*wav, mixer);
}

} // namespace

std::string refusalOfWav(const unsigned char* bytes, std::size_t size, const MixerFormat& mixer)
{
    const ReadAt read = [bytes, size](std::uint64_t offset, unsigned char* into, std::size_t count) {
        if (offset > size || count > size - offset)
            return false;
        std::memcpy(into, bytes + offset, count);
        return true;
    };
    return checkWav(read, size, mixer);
}

CheckedSoundFile CheckedSoundFile::open(const std::string& path, const MixerFormat& mixer)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {-1, path + ": " + std::strerror(errno)};
    auto refuse = [&](const std::string& why) {
        ::close(fd);
        return CheckedSoundFile(-1, path + ": " + why);
    };

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(std::strerror(errno));
    if (S_ISDIR(st.st_mode))
        return refuse("is a directory");
    if (!S_ISREG(st.st_mode))
        return refuse(describeKind(st.st_mode));
    const ReadAt read = [fd](std::uint64_t offset, unsigned char* into, std::size_t count) {
        return readAt(fd, offset, into, count);
    };
    if (std::string why = checkWav(read, static_cast<std::uint64_t>(st.st_size), mixer); !why.empty())
        return refuse(why);

    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return refuse(std::strerror(errno));
    return {fd, {}};
}

CheckedSoundFile::~CheckedSoundFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

CheckedSoundFile::CheckedSoundFile(CheckedSoundFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_))
{
}

int CheckedSoundFile::release()
{
    return std::exchange(fd_, -1);
}

} // namespace bamso::sound

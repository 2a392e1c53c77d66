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
// The fields every sound format has, up to the bits per sample.
constexpr std::uint32_t kShortestFormat = 16;
// The extensible format's header: its true format tag is the start of a
// GUID at offset 24, the rest of which is the same for every tag.
constexpr std::uint16_t kExtensible = 0xFFFE;
constexpr std::size_t kExtensibleFormat = 40;
constexpr std::array<unsigned char, 14> kGuidTail{0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};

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

// What the header says about the sound: the fields the decoder reads.
struct WavFacts {
    std::uint16_t format = 0; // the format tag, or the extensible header's true one
    bool extensible = false;  // named by an extensible header
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::uint64_t dataBytes = 0; // the data chunk's size, all of it in the file
};

// The file's layout as far as it decides what is decoded, or why it is no WAV.
using Walk = std::pair<std::optional<WavFacts>, std::string>;

// Reads the first format chunk's fields, `size` bytes at `body`.
Walk readFormat(const ReadAt& read, std::uint64_t body, std::uint32_t size)
{
    if (size < kShortestFormat)
        return {std::nullopt, "not a WAV file: its format chunk holds " + std::to_string(size) + " bytes, fewer than "
                                  + std::to_string(kShortestFormat)};
    std::array<unsigned char, kExtensibleFormat> fmt{};
    const std::size_t want = std::min<std::size_t>(size, fmt.size());
    if (!read(body, fmt.data(), want))
        return {std::nullopt, "not a WAV file: its format is cut short"};
    WavFacts facts;
    facts.format = static_cast<std::uint16_t>(le(fmt.data(), 2));
    facts.channels = static_cast<std::uint16_t>(le(fmt.data() + 2, 2));
    facts.rate = le(fmt.data() + 4, 4);
    facts.blockAlign = static_cast<std::uint16_t>(le(fmt.data() + 12, 2));
    facts.bits = static_cast<std::uint16_t>(le(fmt.data() + 14, 2));
    if (facts.format == kExtensible) {
        const bool whole = want >= kExtensibleFormat && le(fmt.data() + 16, 2) >= 22;
        if (!whole || std::memcmp(fmt.data() + 26, kGuidTail.data(), kGuidTail.size()) != 0)
            return {std::nullopt, "has an extensible format header that names no known encoding"};
        facts.format = static_cast<std::uint16_t>(le(fmt.data() + 24, 2));
        facts.extensible = true;
    }
    return {facts, {}};
}

// Walks the chunks the way SDL's WAV loader (SDL_LoadWAV_RW of SDL 2.26, which
// SDL_mixer's Mix_LoadWAV_RW calls for a RIFF file) does, so that the check
// judges exactly what that decoder will decode:
// - chunks are looked for only up to the end the RIFF header gives (when it
//   says 0, the next 4 GiB);
// - the first 'fmt ' chunk decides; later ones are skipped, and one of under
//   16 bytes is refused (SDL refuses it for every encoding it decodes);
// - the first 'data' chunk after it holds the sound and ends the walk; sound
//   data before the format fails in SDL as well;
// - SDL reserves the data chunk's declared size before it reads it, and the
//   desktop's strict truncation setting then fails a file that holds less:
//   such a file is refused here before anything is reserved.
Walk readWavFacts(const ReadAt& read, std::uint64_t fileSize)
{
    std::array<unsigned char, 12> riff{};
    if (fileSize < riff.size() || !read(0, riff.data(), riff.size())
        || std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return {std::nullopt, "not a WAV file"};
    const std::uint64_t riffLength = le(riff.data() + 4, 4);
    const std::uint64_t riffEnd = 8 + (riffLength == 0 ? std::uint64_t{0xFFFFFFFF} : riffLength);

    std::optional<WavFacts> format;
    std::uint64_t at = riff.size();
    for (int chunk = 0; chunk < kMaxChunks && at < riffEnd && at + 8 <= fileSize; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!read(at, head.data(), head.size()))
            break;
        const std::uint32_t size = le(head.data() + 4, 4);
        const std::uint64_t body = at + head.size();
        if (std::memcmp(head.data(), "fmt ", 4) == 0 && !format) {
            auto [facts, why] = readFormat(read, body, size);
            if (!facts)
                return {std::nullopt, why};
            format = facts;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (!format)
                return {std::nullopt, "not a WAV file: its sound data comes before its format"};
            if (size > fileSize - body)
                return {std::nullopt, "its sound data is cut short: the file holds " + std::to_string(fileSize - body)
                                          + " of its " + std::to_string(size) + " bytes"};
            format->dataBytes = size;
            return {format, {}};
        }
        at = body + size + (size & 1u);
    }
    return {std::nullopt, format ? "not a WAV file: it holds no sound data" : "not a WAV file: it has no format"};
}

// How the decoder turns one encoding's data into sample frames.
enum class Frames {
    PerBlock, // one frame per block: data size over block size
    Adpcm,    // blocks of 4-bit codes
};

struct Encoding {
    std::uint16_t tag;
    bool extensibleToo; // may also be named by an extensible header
    const char* name;
    std::array<std::uint16_t, 4> bits; // the sample sizes it may have; 0 ends the list
    Frames frames;
    std::uint16_t maxChannels;         // 0: no limit of its own
    std::uint16_t blockHeadPerChannel; // ADPCM: the block header's bytes per channel
};

// The encodings SDL's loader decodes, with the sample sizes and block layouts
// it accepts. MS ADPCM behind an extensible header it refuses.
constexpr Encoding kEncodings[] = {
    {0x0001, true, "PCM", {8, 16, 24, 32}, Frames::PerBlock, 0, 0},
    {0x0003, true, "floating-point", {32}, Frames::PerBlock, 0, 0},
    {0x0006, true, "A-law", {8}, Frames::PerBlock, 0, 0},
    {0x0007, true, "mu-law", {8}, Frames::PerBlock, 0, 0},
    {0x0002, false, "MS ADPCM", {4}, Frames::Adpcm, 2, 7},
    {0x0011, true, "IMA ADPCM", {4}, Frames::Adpcm, 0, 4},
};

const Encoding* findEncoding(const WavFacts& wav)
{
    for (const Encoding& e : kEncodings)
        if (e.tag == wav.format && (e.extensibleToo || !wav.extensible))
            return &e;
    return nullptr;
}

std::string hex4(std::uint16_t v)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kDigits[(v >> shift) & 0xF];
    return out;
}

// Why the decoder would refuse the encoding's layout; empty when it would not.
std::string layoutRefusal(const WavFacts& wav, const Encoding& e)
{
    const auto& bits = e.bits;
    if (wav.bits == 0 || std::find(bits.begin(), bits.end(), wav.bits) == bits.end())
        return "has " + std::to_string(wav.bits) + "-bit " + e.name + " samples, a size the sound system cannot play";
    if (e.maxChannels != 0 && wav.channels > e.maxChannels)
        return "has " + std::to_string(wav.channels) + " channels of " + e.name + ", more than "
               + std::to_string(e.maxChannels);
    if (e.frames == Frames::PerBlock) {
        const std::uint32_t frame = std::uint32_t{wav.channels} * wav.bits / 8;
        if (wav.blockAlign != frame)
            return "has blocks of " + std::to_string(wav.blockAlign) + " bytes where its samples take "
                   + std::to_string(frame);
    } else {
        const std::uint32_t head = std::uint32_t{wav.channels} * e.blockHeadPerChannel;
        if (wav.blockAlign < head)
            return "has " + std::string(e.name) + " blocks of " + std::to_string(wav.blockAlign)
                   + " bytes, too small for their headers";
    }
    if (wav.blockAlign > 1 && wav.dataBytes % wav.blockAlign != 0)
        return "its sound data ends part way through a block";
    return {};
}

// The sample frames the decoder makes of the data: for ADPCM an upper bound,
// since a block yields at most two frames for each byte of every channel (its
// header's bytes carry fewer samples than that, never more).
std::uint64_t decodedFrames(const WavFacts& wav, const Encoding& e)
{
    if (e.frames == Frames::PerBlock)
        return wav.dataBytes / wav.blockAlign;
    return wav.dataBytes * 2 / wav.channels;
}

// The bytes the sound takes once the mixer has converted it. The mixer's
// resampler makes at most this many frames (it rounds down).
std::uint64_t mixedBytes(const WavFacts& wav, std::uint64_t frames, const MixerFormat& mixer)
{
    const std::uint64_t mixedFrames = (frames * static_cast<std::uint64_t>(mixer.rate) + wav.rate - 1) / wav.rate;
    return mixedFrames * static_cast<std::uint64_t>(mixer.channels) * static_cast<std::uint64_t>(mixer.bytesPerSample);
}

std::string mib(std::uint64_t bytes)
{
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MiB";
}

// The sound's decoded size, or why it may not be decoded.
struct Verdict {
    std::string refusal;
    std::uint64_t decodedBytes = 0;
};

Verdict judge(const WavFacts& wav, const MixerFormat& mixer)
{
    const Encoding* encoding = findEncoding(wav);
    if (!encoding)
        return {"has a sound encoding the sound system cannot play (format tag " + hex4(wav.format) + ")"};
    if (wav.channels == 0)
        return {"has no channels"};
    if (wav.channels > kMaxSoundChannels)
        return {"has " + std::to_string(wav.channels) + " channels, more than " + std::to_string(kMaxSoundChannels)};
    if (wav.rate < kMinSoundRate || wav.rate > kMaxSoundRate)
        return {"has a sample rate of " + std::to_string(wav.rate) + " Hz, outside " + std::to_string(kMinSoundRate)
                + " to " + std::to_string(kMaxSoundRate) + " Hz"};
    if (std::string why = layoutRefusal(wav, *encoding); !why.empty())
        return {why};
    const std::uint64_t bytes = mixedBytes(wav, decodedFrames(wav, *encoding), mixer);
    if (bytes > kMaxDecodedSoundBytes)
        return {"would take " + mib(bytes) + " once decoded, more than " + mib(kMaxDecodedSoundBytes)};
    return {{}, bytes};
}

Verdict judgeWav(const ReadAt& read, std::uint64_t size, const MixerFormat& mixer)
{
    if (size > kMaxSoundFileBytes)
        return {"file too large for a sound"};
    const auto [wav, notWav] = readWavFacts(read, size);
    if (!wav)
        return {notWav};
    return judge(*wav, mixer);
}

ReadAt memoryReader(const unsigned char* bytes, std::size_t size)
{
    return [bytes, size](std::uint64_t offset, unsigned char* into, std::size_t count) {
        if (offset > size || count > size - offset)
            return false;
        std::memcpy(into, bytes + offset, count);
        return true;
    };
}

} // namespace

std::string refusalOfWav(const unsigned char* bytes, std::size_t size, const MixerFormat& mixer)
{
    return judgeWav(memoryReader(bytes, size), size, mixer).refusal;
}

std::optional<std::uint64_t> decodedBytesOfWav(const unsigned char* bytes, std::size_t size, const MixerFormat& mixer)
{
    const Verdict verdict = judgeWav(memoryReader(bytes, size), size, mixer);
    if (!verdict.refusal.empty())
        return std::nullopt;
    return verdict.decodedBytes;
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
    if (std::string why = judgeWav(read, static_cast<std::uint64_t>(st.st_size), mixer).refusal; !why.empty())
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

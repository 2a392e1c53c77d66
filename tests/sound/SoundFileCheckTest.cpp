// The WAV check reads a file as the desktop's decoder (SDL's WAV loader,
// under SDL_mixer) reads it: the first format chunk decides, a data chunk
// must be all there before anything is reserved for it, and the decoded size
// is counted from the fields the decoder uses. Hostile shapes are built here;
// the fuzz corpus is decoded for real.

#include "sound/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using Bytes = std::vector<unsigned char>;
using bamso::sound::MixerFormat;

void put(Bytes& b, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes chunk(const char* tag, const Bytes& body, std::uint32_t declared)
{
    Bytes b(tag, tag + 4);
    put(b, declared, 4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2)
        b.push_back(0);
    return b;
}

Bytes chunk(const char* tag, const Bytes& body)
{
    return chunk(tag, body, static_cast<std::uint32_t>(body.size()));
}

struct Format {
    std::uint16_t tag = 1, channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 8;
    int block = -1; // the frame's size unless given
};

Bytes fmt(const Format& f, std::size_t size = 16)
{
    const std::uint16_t block =
        f.block >= 0 ? static_cast<std::uint16_t>(f.block) : static_cast<std::uint16_t>(f.channels * f.bits / 8);
    Bytes body;
    put(body, f.tag, 2);
    put(body, f.channels, 2);
    put(body, f.rate, 4);
    put(body, f.rate * block, 4);
    put(body, block, 2);
    put(body, f.bits, 2);
    body.resize(size, 0);
    return chunk("fmt ", body);
}

Bytes data(std::size_t n)
{
    return chunk("data", Bytes(n, 0x80));
}

// RIFF around the chunks; its length is the true one unless given.
Bytes riff(const std::vector<Bytes>& chunks, long length = -1)
{
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    put(b, length >= 0 ? static_cast<std::uint32_t>(length) : static_cast<std::uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

std::string refusal(const Bytes& b)
{
    return bamso::sound::refusalOfWav(b.data(), b.size(), MixerFormat{});
}

TEST(WavCheck, ReadsTheFileAsTheDecoderDoes)
{
    const Format eightKhz{};
    const Format oneHertz{1, 1, 1, 8};
    const Format wide{1, 8, 192000, 16};
    struct Case {
        const char* what;
        Bytes file;
        const char* reason; // empty: accepted
    };
    const Case cases[] = {
        // The decoder takes the first format: 200 bytes at 1 Hz are 200 s.
        {"a second format after a silly first", riff({fmt(oneHertz), fmt(wide), data(200)}), "sample rate of 1 Hz"},
        {"a silly second format after a good first", riff({fmt(eightKhz), fmt(oneHertz), data(200)}), ""},
        {"a format of 14 bytes", riff({fmt(eightKhz, 14), data(100)}), "fewer than 16"},
        {"a format of 18 bytes", riff({fmt(eightKhz, 18), data(100)}), ""},
        {"a data chunk claiming a gigabyte",
         riff({fmt(eightKhz), chunk("data", Bytes(40, 0x80), 1u << 30)}), "the file holds 40 of its 1073741824 bytes"},
        {"a data chunk past the RIFF length", riff({fmt(eightKhz), data(100)}, 4 + 24), "holds no sound data"},
        {"a RIFF length of 0", riff({fmt(eightKhz), data(100)}, 0), ""},
        {"data before the format", riff({data(100), fmt(eightKhz)}), "comes before its format"},
        {"an odd-sized chunk and its pad byte", riff({chunk("junk", {1, 2, 3}), fmt(eightKhz), data(101)}), ""},
        {"an unknown encoding", riff({fmt({0x7777, 1, 8000, 8}), data(100)}), "format tag 0x7777"},
        {"12-bit samples", riff({fmt({1, 1, 8000, 12, 2}), data(100)}), "12-bit PCM"},
        {"a block that is not the frame", riff({fmt({1, 2, 8000, 16, 2}), data(100)}), "blocks of 2 bytes"},
        {"data ending inside a frame", riff({fmt({1, 2, 8000, 16}), data(101)}), "part way through a block"},
        {"MS ADPCM in three channels", riff({fmt({2, 3, 8000, 4, 256}), data(256)}), "3 channels of MS ADPCM"},
        {"IMA ADPCM blocks too small for a header", riff({fmt({0x11, 2, 8000, 4, 4}), data(256)}), "too small"},
        {"an extensible header naming nothing", riff({fmt({0xFFFE, 1, 8000, 8}, 40), data(100)}), "extensible"},
    };
    for (const Case& c : cases) {
        const std::string why = refusal(c.file);
        if (*c.reason == '\0') {
            EXPECT_EQ(why, "") << c.what;
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": \"" << why << '"';
        }
    }
}

// The desktop opens files, the web edition checks bytes: both read alike.
TEST(WavCheck, AFileOnDiskIsJudgedAsItsBytesAre)
{
    const Bytes files[] = {
        riff({fmt({1, 1, 1, 8}), fmt({1, 8, 192000, 16}), data(200)}),
        riff({fmt({}), chunk("data", Bytes(40, 0x80), 1u << 30)}),
        riff({fmt({}), data(200)}),
    };
    const auto path = std::filesystem::temp_directory_path() / ("wav-check-" + std::to_string(::getpid()) + ".wav");
    for (const Bytes& b : files) {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
        const auto file = bamso::sound::CheckedSoundFile::open(path.string(), MixerFormat{});
        const std::string why = refusal(b);
        EXPECT_EQ(file.ok(), why.empty()) << why;
        if (!why.empty()) {
            EXPECT_EQ(file.error(), path.string() + ": " + why);
        }
    }
    std::filesystem::remove(path);
}

// ADPCM's count is an upper bound, and a generous one only by the block
// headers: a sound of 4-bit codes is still refused just past the cap.
TEST(WavCheck, CountsAdpcmAsTwoFramesAByteAndChannel)
{
    const std::uint32_t block = 1024;
    const std::uint32_t capFrames = bamso::sound::kMaxDecodedSoundBytes / 4; // 16-bit stereo at 44100
    const std::uint32_t blocksUnder = capFrames / (block * 2) - 1;
    const Format ima{0x11, 1, 44100, 4, static_cast<int>(block)};
    const Bytes under = riff({fmt(ima, 20), data(blocksUnder * block)});
    const Bytes over = riff({fmt(ima, 20), data((blocksUnder + 2) * block)});
    EXPECT_EQ(refusal(under), "");
    EXPECT_NE(refusal(over).find("once decoded"), std::string::npos) << refusal(over);
}

class Mixer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict"); // as the desktop sets it
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024), 0) << SDL_GetError();
        Uint16 format = 0;
        Mix_QuerySpec(&mixer_.rate, &format, &mixer_.channels);
        mixer_.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // What SDL_mixer decodes the bytes to; -1 when it refuses them.
    static long long decoded(const Bytes& b)
    {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(b.data(), static_cast<int>(b.size())), 1);
        if (chunk == nullptr)
            return -1;
        const long long bytes = chunk->alen;
        Mix_FreeChunk(chunk);
        return bytes;
    }
    static inline MixerFormat mixer_;
};

// Without the check, the decoder makes more than the cap of the two-format
// file: the check is what stands between them.
TEST_F(Mixer, TheTwoFormatFileWouldDecodeOverTheCap)
{
    const Bytes file = riff({fmt({1, 1, 1, 8}), fmt({1, 8, 192000, 16}), data(200)});
    EXPECT_EQ(file.size(), 268u);
    EXPECT_GT(decoded(file), static_cast<long long>(bamso::sound::kMaxDecodedSoundBytes));
    EXPECT_FALSE(bamso::sound::decodedBytesOfWav(file.data(), file.size(), mixer_).has_value());
}

// Every committed fuzz input the check accepts decodes to no more than the
// check counted.
TEST_F(Mixer, EveryAcceptedCorpusFileDecodesWithinItsCount)
{
    int accepted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BAMSO_WAV_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto counted = bamso::sound::decodedBytesOfWav(b.data(), b.size(), mixer_);
        if (!counted)
            continue;
        ++accepted;
        EXPECT_LE(*counted, bamso::sound::kMaxDecodedSoundBytes) << entry.path();
        EXPECT_LE(decoded(b), static_cast<long long>(*counted)) << entry.path();
    }
    EXPECT_GT(accepted, 0);
}

} // namespace

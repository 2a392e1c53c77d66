// The sound player on SDL2_mixer, and the two effects the build synthesises
// for it. The player runs on SDL's "dummy" audio driver, so no sound card is
// needed and nothing is heard.

#include "host/SdlSoundPlayer.h"
#include "sound/SoundFileCheck.h"
#include "tools/build/SoundSynth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using bamso::host::SdlSoundPlayer;
using bamso::tools::kSoundRate;
using bamso::tools::makeApplauseWav;
using bamso::tools::makeStarWav;

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------------------------------------------------------------------------
// Scratch files

// A private directory for the files the tests write, removed at the end.
class ScratchDir : public ::testing::Environment {
public:
    // Empty until SetUp has run; gtest runs every global environment's SetUp before the first
    // test, so the helpers below may rely on it.
    static const fs::path& path() { return dir_; }

    void SetUp() override
    {
        // No sound card on a build machine: let SDL pretend, unless the
        // person running the tests chose a driver.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // mkdtemp replaces the six trailing X characters in place, so the buffer must be writable
        // and the string only becomes the real path after the call.
        std::string templ = (fs::temp_directory_path() / "bamso-sound-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        // The assignment follows the ASSERT, so a failed mkdtemp leaves dir_ empty and SetUp
        // returns early.
        dir_ = templ;
    }

    void TearDown() override
    {
        // The error_code overload keeps TearDown from throwing if removal fails; remove_all
        // deletes the symlinks made below, not the files or devices they point at.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    // One path shared by the environment and every helper in this file.
    static inline fs::path dir_;
};

// gtest takes ownership of the environment; registering it during static initialisation puts it in
// place before RUN_ALL_TESTS.
[[maybe_unused]] auto* const scratchEnv = ::testing::AddGlobalTestEnvironment(new ScratchDir);

// Truncates, so tests that reuse a name overwrite the file rather than append to it; write errors
// are not checked.
fs::path writeFile(const std::string& name, const Bytes& bytes)
{
    const fs::path p = ScratchDir::path() / name;
    // The stream is closed, and so flushed, when the function returns, before any caller reads the
    // file.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return p;
}

fs::path writeText(const std::string& name, const std::string& text)
{
    return writeFile(name, Bytes(text.begin(), text.end()));
}

// Writes little-endian with no bounds check: the caller needs at + 4 <= size. For example,
// 0x12345678 becomes 78 56 34 12.
void putLe32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// ---------------------------------------------------------------------------
// A small WAV reader, independent of the writer under test

std::uint32_t le(const Bytes& b, std::size_t at, int n)
{
    // Builds the value from the highest byte down. For example, bytes AC 44 read with n = 2 give
    // 0x44, then 0x44AC; read as 44 AC they give 44100.
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) {
        v = (v << 8) | b[at + i];
    }
    return v;
}

// The sample vector is always read as 16-bit pairs, whatever the bits field says; the tests only
// read files meant to be 16-bit.
struct Wav {
    std::uint32_t riffSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0, byteRate = 0;
    std::size_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::vector<std::int16_t> samples;
};

// Walks the chunks; nullopt when the file is not a RIFF/WAVE file with a
// format chunk before a data chunk that fits inside the file.
std::optional<Wav> readWav(const Bytes& b)
{
    // Twelve bytes cover "RIFF", the size field and "WAVE"; anything shorter cannot be a WAV file.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF"
        || std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        return std::nullopt;
    }
    Wav w;
    w.riffSize = le(b, 4, 4);
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk starts with a 4-byte id and a 4-byte size; a tail too short for that header ends
    // the walk without a data chunk.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
        const std::uint32_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk whose stated size runs past the end of the buffer rejects the whole file, so a
        // header that promises more data than exists is caught here.
        if (body + size > b.size()) {
            return std::nullopt;
        }
        // A "fmt " chunk shorter than 16 bytes lacks the fields read below and is skipped like any
        // unknown chunk.
        if (id == "fmt " && size >= 16) {
            w.format = static_cast<std::uint16_t>(le(b, body, 2));
            w.channels = static_cast<std::uint16_t>(le(b, body + 2, 2));
            w.rate = le(b, body + 4, 4);
            w.byteRate = le(b, body + 8, 4);
            w.blockAlign = static_cast<std::uint16_t>(le(b, body + 12, 2));
            w.bits = static_cast<std::uint16_t>(le(b, body + 14, 2));
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            w.dataOffset = body;
            w.dataSize = size;
            // A trailing odd byte in the data is not turned into a sample.
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                w.samples.push_back(static_cast<std::int16_t>(le(b, body + i, 2)));
            }
            // Returns at the first data chunk after a format chunk; anything after it is never
            // looked at.
            return w;
        }
        // RIFF pads odd-sized chunks to an even length, hence the extra byte when size is odd.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

// Needs to > from; an empty range divides zero by zero.
double rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        // Squares are summed in double: 32767 squared over thousands of samples would overflow a
        // 32-bit int.
        sum += static_cast<double>(s[i]) * s[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

int peakOf(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to)
{
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) {
        // Taken in int because the magnitude of -32768 does not fit in int16_t; an empty range
        // gives 0.
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    }
    return peak;
}

// ---------------------------------------------------------------------------
// The synthesised effects

struct EffectCase {
    const char* name;
    Bytes (*make)();
    // Compared against sample count divided by kSoundRate.
    double minSeconds; // inclusive
    double maxSeconds; // exclusive
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.name; }

class SynthesisedEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(SynthesisedEffect, IsA16BitMonoPcmWavWithConsistentSizes)
{
    const Bytes bytes = GetParam().make();
    const auto wav = readWav(bytes);
    ASSERT_TRUE(wav.has_value());
    // The RIFF size counts every byte after the 8-byte "RIFF" and size header.
    EXPECT_EQ(wav->riffSize, bytes.size() - 8);
    EXPECT_EQ(wav->format, 1); // PCM
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->rate, static_cast<std::uint32_t>(kSoundRate));
    EXPECT_EQ(wav->bits, 16);
    // For 16-bit mono, blockAlign is 1 * 16 / 8 = 2, and byteRate is rate * 2.
    EXPECT_EQ(wav->blockAlign, wav->channels * wav->bits / 8);
    EXPECT_EQ(wav->byteRate, wav->rate * wav->blockAlign);
    // Checks that the data chunk runs exactly to the end of the buffer.
    EXPECT_EQ(wav->dataOffset + wav->dataSize, bytes.size()) << "nothing may follow the samples";
    EXPECT_EQ(wav->dataSize % wav->blockAlign, 0u);
}

TEST_P(SynthesisedEffect, LastsItsIntendedTime)
{
    const auto wav = readWav(GetParam().make());
    ASSERT_TRUE(wav.has_value());
    // For example, 2.5 times kSoundRate samples is 2.5 s, inside the applause's [2.0, 3.0) window.
    const double seconds = static_cast<double>(wav->samples.size()) / kSoundRate;
    EXPECT_GE(seconds, GetParam().minSeconds);
    EXPECT_LT(seconds, GetParam().maxSeconds);
}

TEST_P(SynthesisedEffect, GivesTheSameBytesEveryTime)
{
    EXPECT_EQ(GetParam().make(), GetParam().make());
}

TEST_P(SynthesisedEffect, IsAudibleWithoutClipping)
{
    const auto wav = readWav(GetParam().make());
    ASSERT_TRUE(wav.has_value());
    const int peak = peakOf(wav->samples, 0, wav->samples.size());
    // Integer arithmetic: the ceiling is 29490 and the floor below is 8191.
    EXPECT_LT(peak, 32767 * 9 / 10) << "leave headroom: no sample near full scale";
    EXPECT_GT(peak, 32767 / 4) << "far too quiet to be heard in the game";
}

TEST_P(SynthesisedEffect, StartsAndEndsWithoutAClick)
{
    const auto wav = readWav(GetParam().make());
    ASSERT_TRUE(wav.has_value());
    const auto& s = wav->samples;
    const int peak = peakOf(s, 0, s.size());
    // Samples per millisecond, rounded down by integer division.
    const std::size_t ms = kSoundRate / 1000;
    // At least 20 ms of sound, so the 5 ms tail checked below is a small part of the effect.
    ASSERT_GT(s.size(), 20 * ms);
    // The first sample and every sample of the last 5 ms must stay below 1% of the effect's own
    // peak.
    EXPECT_LT(std::abs(static_cast<int>(s.front())), peak / 100);
    EXPECT_LT(peakOf(s, s.size() - 5 * ms, s.size()), peak / 100);
}

// The generator names each instance after param.name, so names must stay valid gtest identifiers,
// with no spaces.
INSTANTIATE_TEST_SUITE_P(Effects, SynthesisedEffect,
                         ::testing::Values(EffectCase{"Star", &makeStarWav, 0.1, 1.0},
                                           EffectCase{"Applause", &makeApplauseWav, 2.0, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Applause, SwellsAndFadesLikeACrowd)
{
    const auto wav = readWav(makeApplauseWav());
    ASSERT_TRUE(wav.has_value());
    const auto& s = wav->samples;
    const std::size_t n = s.size();
    // Loudness of the first 5%, of the stretch from 20% to 40%, and of the last 10% of the effect.
    const double opening = rms(s, 0, n / 20);
    const double middle = rms(s, n / 5, 2 * n / 5);
    const double closing = rms(s, n - n / 10, n);
    EXPECT_GT(middle, 2.0 * opening);
    EXPECT_GT(middle, 2.0 * closing);
}

TEST(Applause, IsManySeparateClaps)
{
    // Count the onsets: a jump from quiet to loud in the 5 ms envelope. A
    // steady hiss or a handful of claps would not be applause.
    const auto wav = readWav(makeApplauseWav());
    ASSERT_TRUE(wav.has_value());
    const auto& s = wav->samples;
    // A 5 ms window, since kSoundRate / 200 samples is a two-hundredth of a second; a trailing
    // part window is dropped.
    const std::size_t win = kSoundRate / 200;
    std::vector<double> env;
    for (std::size_t i = 0; i + win <= s.size(); i += win) {
        env.push_back(rms(s, i, i + win));
    }
    int onsets = 0;
    for (std::size_t i = 1; i < env.size(); ++i) {
        // A rise of more than half over the previous window counts only above an RMS of 500, so
        // quiet jitter does not pass for claps.
        if (env[i] > 1.5 * env[i - 1] && env[i] > 500.0) {
            ++onsets;
        }
    }
    EXPECT_GT(onsets, 30);
}

// ---------------------------------------------------------------------------
// The player

Bytes starWithDataCut()
{
    Bytes b = makeStarWav();
    // Assumes the 44-byte canonical header with data starting at offset 44; 1000 sample bytes
    // remain while the data size field still holds the full length.
    b.resize(44 + 1000); // the header still promises all the samples
    return b;
}

Bytes starWithUnknownEncoding()
{
    Bytes b = makeStarWav();
    // Bytes 20 and 21 of the canonical header hold the little-endian format tag.
    b[20] = 0x77; // format tag: no codec of that number exists
    b[21] = 0x77;
    return b;
}

Bytes randomBytes()
{
    Bytes b(4096);
    // A fixed nonzero seed for xorshift32 gives the same 4096 bytes on every run; a seed of zero
    // would stay zero forever.
    std::uint32_t x = 2463534242u;
    for (auto& byte : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        byte = static_cast<std::uint8_t>(x);
    }
    return b;
}

Bytes pngBytes()
{
    // Signature and IHDR of a 1 x 1 greyscale picture.
    return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
            0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0, 0x3A, 0x7E, 0x9B, 0x55};
}

fs::path hugeWav(const std::string& name)
{
    // A well-formed header over 100 MB of silence; sparse, so quick to make.
    constexpr std::uint32_t size = 100u * 1024u * 1024u;
    Bytes head = makeStarWav();
    head.resize(44);
    // The RIFF size is the file length minus 8, and the data size is the file length minus the
    // 44-byte header.
    putLe32(head, 4, size - 8);
    putLe32(head, 40, size - 44);
    const fs::path p = writeFile(name, head);
    // resize_file pads with zero bytes, which are silence in 16-bit PCM.
    fs::resize_file(p, size);
    return p;
}

// A PCM WAV of `dataBytes` of silence with the header's own numbers; sparse,
// so a big one is quick to make.
fs::path wavWith(const std::string& name, std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                 std::uint32_t dataBytes)
{
    Bytes head = makeStarWav();
    head.resize(44);
    // Computed in unsigned arithmetic; for example, 2 channels of 16 bits give a 4-byte block.
    const std::uint32_t block = channels * bits / 8u;
    // 36 is the 44-byte header minus the 8 bytes the RIFF size leaves out.
    putLe32(head, 4, 36 + dataBytes);
    head[22] = static_cast<std::uint8_t>(channels);
    head[23] = static_cast<std::uint8_t>(channels >> 8);
    // Offsets 24, 28, 32 and 34 hold rate, byte rate, block align and bits; byte rate is rate
    // times block, as the reader test expects.
    putLe32(head, 24, rate);
    putLe32(head, 28, rate * block);
    head[32] = static_cast<std::uint8_t>(block);
    head[33] = static_cast<std::uint8_t>(block >> 8);
    head[34] = static_cast<std::uint8_t>(bits);
    // Only the low byte of bits is written, which limits this helper to bit depths below 256.
    head[35] = 0;
    putLe32(head, 40, dataBytes);
    const fs::path p = writeFile(name, head);
    fs::resize_file(p, 44 + dataBytes);
    return p;
}

fs::path fifo(const std::string& name)
{
    const fs::path p = ScratchDir::path() / name;
    // mkfifo fails when the name exists, and each parametrised test remakes the pipe, so any
    // earlier one goes first.
    fs::remove(p);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
    return p; // nobody ever writes to it
}

fs::path linkTo(const std::string& name, const fs::path& target)
{
    const fs::path p = ScratchDir::path() / name;
    fs::remove(p);
    // create_symlink does not check the target, which is how the dangling link case is made.
    fs::create_symlink(target, p);
    return p;
}

struct BadFileCase {
    const char* name;
    std::function<fs::path()> make;
};

// Each make runs inside the test that uses it, so both parametrised tests rebuild their file;
// helpers that cannot overwrite remove the old entry first, and create_directory returns false
// rather than throwing when the directory exists.
const BadFileCase badFiles[] = {
    {"Missing", [] { return ScratchDir::path() / "nowhere" / "Star.wav"; }},
    {"Empty", [] { return writeFile("empty.wav", {}); }},
    {"TruncatedData", [] { return writeFile("truncated.wav", starWithDataCut()); }},
    {"UnknownEncoding", [] { return writeFile("encoding.wav", starWithUnknownEncoding()); }},
    {"RandomBytes", [] { return writeFile("random.wav", randomBytes()); }},
    {"Directory", [] { const fs::path p = ScratchDir::path() / "dir.wav"; fs::create_directory(p); return p; }},
    {"PictureRenamed", [] { return writeFile("picture.wav", pngBytes()); }},
    {"TextRenamed", [] { return writeText("text.wav", "Bamso is hungry. This is not a sound.\n"); }},
    {"TooLarge", [] { return hugeWav("huge.wav"); }},
    // Not files at all: opening a pipe used to wait for a writer, forever;
    // reading a device, to fill memory.
    {"NamedPipe", [] { return fifo("pipe.wav"); }},
    {"LinkToEndlessDevice", [] { return linkTo("zero.wav", "/dev/zero"); }},
    {"LinkToNothing", [] { return linkTo("dangling.wav", ScratchDir::path() / "gone.wav"); }},
    // Headers that make a small file decode to gigabytes, or make no sense.
    {"OneHertz", [] { return wavWith("1hz.wav", 1, 1, 16, 64 * 1024); }},
    {"RateBelowRange", [] { return wavWith("3999hz.wav", 3999, 1, 16, 1024); }},
    {"RateAboveRange", [] { return wavWith("192001hz.wav", 192001, 1, 16, 1024); }},
    {"NoChannels", [] { return wavWith("0ch.wav", 22050, 0, 16, 1024); }},
    {"NineChannels", [] { return wavWith("9ch.wav", 22050, 9, 16, 9 * 2 * 100); }},
    {"DecodesToGigabytes", [] { return wavWith("60mb-8khz.wav", 8000, 1, 8, 60u * 1024u * 1024u); }},
    {"DecodesJustOverTheCap", [] { return wavWith("over.wav", 44100, 2, 16, 32u * 1024u * 1024u + 4); }},
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class SoundPlayerBadFile : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SoundPlayerBadFile, FailsWithATextNamingTheFile)
{
    const fs::path bad = GetParam().make();
    SdlSoundPlayer player;
    // open returns an empty string on success and error text otherwise; this test requires the
    // failing path to appear in that text.
    const std::string error = player.open(bad.string());
    EXPECT_NE(error.find(bad.string()), std::string::npos) << "error was: \"" << error << '"';
    // play and isPlaying are also checked after a failed open, with nothing loaded.
    player.play(); // nothing open: must be harmless
    EXPECT_FALSE(player.isPlaying());
}

TEST_P(SoundPlayerBadFile, StopsTheOldSoundAndLetsTheNextOpenWork)
{
    const fs::path good = writeFile("applause.wav", makeApplauseWav());
    const fs::path bad = GetParam().make();
    SdlSoundPlayer player;
    ASSERT_EQ(player.open(good.string()), "");
    player.play();
    ASSERT_TRUE(player.isPlaying());

    // The bad open follows a successful one on the same player, to check that the earlier sound is
    // stopped and that the player still opens a good file afterwards.
    EXPECT_NE(player.open(bad.string()), "");
    EXPECT_FALSE(player.isPlaying()) << "a failed open still closes the sound before it";

    EXPECT_EQ(player.open(good.string()), "");
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

// Cases are named by param.name, as in the effect suite.
INSTANTIATE_TEST_SUITE_P(Files, SoundPlayerBadFile, ::testing::ValuesIn(badFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusals say why, so that a player can tell a bad file from a missing one.
TEST(SoundPlayerRefusal, SaysWhatIsWrongWithTheFile)
{
    struct Case {
        std::function<fs::path()> make;
        const char* reason;
    };
    const Case cases[] = {
        {[] { return fifo("why-pipe.wav"); }, "named pipe"},
        {[] { return linkTo("why-zero.wav", "/dev/zero"); }, "device"},
        {[] { return writeText("why-text.wav", "Bamso is hungry. This is not a sound.\n"); }, "not a WAV file"},
        {[] { return wavWith("why-1hz.wav", 1, 1, 16, 64 * 1024); }, "sample rate of 1 Hz"},
        {[] { return wavWith("why-0ch.wav", 22050, 0, 16, 1024); }, "no channels"},
        {[] { return wavWith("why-9ch.wav", 22050, 9, 16, 1800); }, "9 channels"},
        {[] { return wavWith("why-big.wav", 8000, 1, 8, 60u * 1024u * 1024u); }, "once decoded"},
    };
    SdlSoundPlayer player;
    // One player serves every case, so each refusal must leave it ready for the next open.
    for (const Case& c : cases) {
        const fs::path bad = c.make();
        const std::string error = player.open(bad.string());
        EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
        // The error must hold both the path and the reason phrase given for the case.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A sound fetched into memory (the web edition's) meets the same refusals as
// the file on disk, and a good sound passes both.
TEST(SoundBytesCheck, RefusesWhatTheFileCheckRefuses)
{
    struct Case {
        const char* what;
        std::function<fs::path()> make;
        bool good;
    };
    const Case cases[] = {
        {"star", [] { return writeFile("mem-star.wav", makeStarWav()); }, true},
        {"applause", [] { return writeFile("mem-applause.wav", makeApplauseWav()); }, true},
        {"8-bit edge", [] { return wavWith("mem-8bit.wav", 11025, 1, 8, 11025); }, true},
        {"empty", [] { return writeFile("mem-empty.wav", {}); }, false},
        {"text", [] { return writeText("mem-text.wav", "Bamso is hungry. This is not a sound.\n"); }, false},
        {"picture", [] { return writeFile("mem-picture.wav", pngBytes()); }, false},
        {"1 Hz", [] { return wavWith("mem-1hz.wav", 1, 1, 16, 64 * 1024); }, false},
        {"no channels", [] { return wavWith("mem-0ch.wav", 22050, 0, 16, 1024); }, false},
        {"nine channels", [] { return wavWith("mem-9ch.wav", 22050, 9, 16, 1800); }, false},
        {"gigabytes", [] { return wavWith("mem-big.wav", 8000, 1, 8, 60u * 1024u * 1024u); }, false},
        {"just over", [] { return wavWith("mem-over.wav", 44100, 2, 16, 32u * 1024u * 1024u + 4); }, false},
    };
    // A default-constructed mixer format serves as the limits for both checks.
    const bamso::sound::MixerFormat mixer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = c.make();
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses stop the declaration being parsed as a function declaration.
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string inMemory = bamso::sound::refusalOfWav(bytes.data(), bytes.size(), mixer);
        const auto onDisk = bamso::sound::CheckedSoundFile::open(file.string(), mixer);
        EXPECT_EQ(inMemory.empty(), c.good) << inMemory;
        EXPECT_EQ(onDisk.ok(), c.good) << onDisk.error();
        if (!c.good) {
            // The file check's error is the path, then ": ", then exactly the text the in-memory
            // check gives.
            EXPECT_EQ(file.string() + ": " + inMemory, onDisk.error());
        }
    }
}

// The limits refuse only what is silly: sounds at their edges still play.
TEST(SoundPlayerLimits, SoundsAtTheEdgesStillOpen)
{
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint16_t channels, bits;
        std::uint32_t dataBytes;
    };
    // Byte counts: 8000 bytes at 4000 Hz mono 16-bit is 1 s, and 76800 bytes is 0.1 s of either
    // 192 kHz stereo or 48 kHz eight-channel 16-bit sound.
    const Case cases[] = {
        {"4khz.wav", 4000, 1, 16, 8000},
        {"192khz.wav", 192000, 2, 16, 192000 * 4 / 10},
        {"8ch.wav", 48000, 8, 16, 48000 * 16 / 10},
        {"8bit.wav", 11025, 1, 8, 11025},
        // A minute and a half of CD sound: 15 MiB once mixed, well inside.
        {"long.wav", 44100, 2, 16, 44100u * 4u * 90u},
    };
    SdlSoundPlayer player;
    for (const Case& c : cases) {
        // Each case reopens the same player, so each open also replaces the previous edge sound.
        const fs::path good = wavWith(c.name, c.rate, c.channels, c.bits, c.dataBytes);
        EXPECT_EQ(player.open(good.string()), "") << c.name;
        player.play();
        EXPECT_TRUE(player.isPlaying()) << c.name;
    }
}

// A module that is there but damaged is what the error names, not the
// fallback's failure to find another one.
TEST(SoundModule, ADamagedModuleIsReportedAsSuch)
{
    // A file with the module's name but no library inside, in a directory of its own.
    const fs::path dir = ScratchDir::path() / "damaged-module";
    fs::create_directories(dir);
    writeText("damaged-module/libbamso_sdlsound.so", "this is not a shared library\n");
    std::string error;
    EXPECT_EQ(bamso::host::openSoundModule(dir.string(), error), nullptr);
    EXPECT_NE(error.find((dir / "libbamso_sdlsound.so").string()), std::string::npos) << error;
    // A "No such file" text would mean the error came from searching elsewhere rather than from
    // the damaged file.
    EXPECT_EQ(error.find("No such file"), std::string::npos) << error;

    // With no module there at all, the search elsewhere is what failed.
    error.clear();
    // A directory that does not exist, so the module can be neither loaded nor found there.
    EXPECT_EQ(bamso::host::openSoundModule((ScratchDir::path() / "no-module").string(), error), nullptr);
    EXPECT_NE(error.find("libbamso_sdlsound.so"), std::string::npos) << error;
}

class SoundPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Rewritten before every test from the synthesised bytes, under the names used as they
        // stand.
        star_ = writeFile("Star.wav", makeStarWav());
        applause_ = writeFile("oklaski.wav", makeApplauseWav());
    }

    fs::path star_;
    fs::path applause_;
};

TEST_F(SoundPlayer, OpensWithoutPlayingAndPlaysOnRequest)
{
    SdlSoundPlayer player;
    EXPECT_FALSE(player.isPlaying());
    ASSERT_EQ(player.open(applause_.string()), "");
    EXPECT_FALSE(player.isPlaying()) << "opening must not start the sound";
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SoundPlayer, ASecondSoundCutsOffTheFirst)
{
    SdlSoundPlayer player;
    ASSERT_EQ(player.open(applause_.string()), "");
    player.play();
    ASSERT_TRUE(player.isPlaying());

    ASSERT_EQ(player.open(star_.string()), "");
    EXPECT_FALSE(player.isPlaying()) << "the applause must stop when the chime is opened";
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SoundPlayer, PlayAgainRestartsTheSameSound)
{
    SdlSoundPlayer player;
    ASSERT_EQ(player.open(applause_.string()), "");
    player.play();
    // Let the mixer get well into the sound (the dummy device plays in real time).
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 10 ms, giving up after 5 s so a stalled mixer fails the ASSERT below instead of
    // hanging the run.
    while (player.playedSeconds() < 0.3 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double before = player.playedSeconds();
    ASSERT_GE(before, 0.3) << "the mixer never got into the sound";

    // A second play while the sound is still running.
    player.play();
    EXPECT_TRUE(player.isPlaying());
    // Back at the start: less played than before, not carried on.
    EXPECT_LT(player.playedSeconds(), before - 0.1);
}

TEST_F(SoundPlayer, CloseStopsAndForgetsTheSound)
{
    SdlSoundPlayer player;
    ASSERT_EQ(player.open(applause_.string()), "");
    player.play();
    ASSERT_TRUE(player.isPlaying());

    // close is also called twice, and play after close, and isPlaying must stay false each time.
    player.close();
    EXPECT_FALSE(player.isPlaying());
    player.play(); // nothing open any more
    EXPECT_FALSE(player.isPlaying());
    player.close(); // closing twice is harmless
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SoundPlayer, PlayBeforeAnyOpenDoesNothing)
{
    SdlSoundPlayer player;
    player.play();
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(SoundPlayer, ANewPlayerWorksAfterOneDestroyedWhilePlaying)
{
    {
        // The inner scope ends the first player while its sound is still playing.
        SdlSoundPlayer first;
        ASSERT_EQ(first.open(applause_.string()), "");
        first.play();
        ASSERT_TRUE(first.isPlaying());
    } // halts, frees and closes the device while the sound runs
    // A second player made after the first must be able to open and play again.
    SdlSoundPlayer second;
    ASSERT_EQ(second.open(star_.string()), "");
    second.play();
    EXPECT_TRUE(second.isPlaying());
}

} // namespace

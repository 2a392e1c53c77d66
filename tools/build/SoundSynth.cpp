#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace bamso::tools {
namespace {

constexpr double kRate = kSoundRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Both effects are scaled so their loudest sample sits here: loud enough to
// be heard over nothing else, with headroom so no sample ever clips.
constexpr double kPeakLevel = 0.7;

// A tiny generator of our own with a fixed seed: std::random_device or the
// standard distributions would make the files differ between runs or
// between standard libraries.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // SplitMix64.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

private:
    std::uint64_t state_;
};

std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// Raised-cosine ramp from 0 at x <= 0 to 1 at x >= 1: no corners, no clicks.
double smoothRamp(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Fades the last `seconds` of the buffer to silence so the effect never ends
// on a click, whatever the synthesis left there.
void fadeOutTail(std::vector<double>& buffer, double seconds)
{
    const std::size_t n = std::min(buffer.size(), samplesFor(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        buffer[buffer.size() - 1 - i] *= smoothRamp(static_cast<double>(i) / static_cast<double>(n));
    }
}

void appendLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
    }
}

void appendTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Scales the buffer so its loudest sample lands on kPeakLevel and writes it
// out as a canonical 44-byte-header PCM WAV file.
std::vector<std::uint8_t> encodeWav(const std::vector<double>& buffer)
{
    double peak = 0.0;
    for (const double s : buffer) {
        peak = std::max(peak, std::fabs(s));
    }
    const double gain = peak > 0.0 ? kPeakLevel * 32767.0 / peak : 0.0;

    constexpr std::uint32_t channels = 1;
    constexpr std::uint32_t bytesPerSample = 2;
    const auto dataBytes = static_cast<std::uint32_t>(buffer.size() * bytesPerSample);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    appendTag(out, "RIFF");
    appendLe(out, 36 + dataBytes, 4);
    appendTag(out, "WAVE");
    appendTag(out, "fmt ");
    appendLe(out, 16, 4);                                  // size of the format block
    appendLe(out, 1, 2);                                   // PCM
    appendLe(out, channels, 2);
    appendLe(out, kSoundRate, 4);
    appendLe(out, kSoundRate * channels * bytesPerSample, 4); // bytes per second
    appendLe(out, channels * bytesPerSample, 2);           // bytes per frame
    appendLe(out, 8 * bytesPerSample, 2);                  // bits per sample
    appendTag(out, "data");
    appendLe(out, dataBytes, 4);
    for (const double s : buffer) {
        const long v = std::clamp(std::lround(s * gain), -32767L, 32767L);
        appendLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFFu, 2);
    }
    return out;
}

// One struck bell: a few inharmonic partials, each dying away on its own
// exponential; the higher a partial, the sooner it is gone.
void addBell(std::vector<double>& buffer, double start, double freq, double level)
{
    struct Partial { double ratio, amp, decay; };
    static constexpr Partial partials[] = {
        {1.00, 1.00, 0.30},
        {2.76, 0.45, 0.14},
        {5.40, 0.22, 0.07},
        {8.93, 0.10, 0.04},
    };
    constexpr double attack = 0.002;
    const std::size_t first = samplesFor(start);
    for (std::size_t i = first; i < buffer.size(); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        double s = 0.0;
        for (const Partial& p : partials) {
            const double f = freq * p.ratio;
            if (f >= 0.45 * kRate) {
                continue; // would only fold back as a harsh alias
            }
            s += p.amp * std::exp(-t / p.decay) * std::sin(kTwoPi * f * t);
        }
        buffer[i] += level * smoothRamp(t / attack) * s;
    }
}

// Second-order band-pass (the audio-EQ cookbook form, 0 dB at the centre):
// gives each clapper's hands their own colour.
class BandPass {
public:
    BandPass(double centre, double q)
    {
        const double w = kTwoPi * centre / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double operator()(double x)
    {
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

} // namespace

std::vector<std::uint8_t> makeStarWav()
{
    constexpr double length = 0.8;
    std::vector<double> buffer(samplesFor(length), 0.0);

    // E major climbing an octave (E6 G#6 B6 E7): the "you found it" sparkle.
    // The top note rings a little louder so the chime resolves upwards.
    struct Note { double start, freq, level; };
    static constexpr Note notes[] = {
        {0.00, 1318.51, 0.80},
        {0.06, 1661.22, 0.80},
        {0.12, 1975.53, 0.85},
        {0.18, 2637.02, 1.00},
    };
    for (const Note& n : notes) {
        addBell(buffer, n.start, n.freq, n.level);
    }

    // A scatter of faint, very short high glints on top of the bells.
    Rng rng(0x5354415257415645ULL); // "STARWAVE"
    for (int i = 0; i < 12; ++i) {
        const double start = rng.between(0.05, 0.45);
        const double freq = rng.between(4000.0, 7500.0);
        const double level = rng.between(0.04, 0.10);
        const std::size_t first = samplesFor(start);
        for (std::size_t k = first; k < buffer.size(); ++k) {
            const double t = static_cast<double>(k - first) / kRate;
            buffer[k] += level * smoothRamp(t / 0.001) * std::exp(-t / 0.015) * std::sin(kTwoPi * freq * t);
        }
    }

    fadeOutTail(buffer, 0.08);
    return encodeWav(buffer);
}

std::vector<std::uint8_t> makeApplauseWav()
{
    constexpr double length = 2.6;
    constexpr double swellEnd = 0.35; // the crowd joins in
    constexpr double fadeStart = 1.1; // and gradually stops
    std::vector<double> buffer(samplesFor(length), 0.0);

    const auto crowd = [&](double t) {
        if (t < swellEnd) {
            return smoothRamp(t / swellEnd);
        }
        return 1.0 - smoothRamp((t - fadeStart) / (length - fadeStart));
    };

    Rng rng(0x4F4B4C41534B4921ULL); // "OKLASKI!"

    // Claps arrive as a Poisson stream at the full-crowd rate, each kept with
    // the probability of the crowd level at its moment: a quieter crowd is a
    // sparser one, not only a softer one.
    constexpr double fullRate = 90.0; // claps per second
    constexpr double clapLength = 0.035;
    double t = 0.0;
    while (true) {
        t += -std::log(1.0 - rng.unit()) / fullRate;
        if (t >= length - clapLength) {
            break;
        }
        const double level = crowd(t);
        const double keep = rng.unit();
        const double loud = rng.between(0.35, 1.0);
        const double decay = rng.between(0.003, 0.007);
        BandPass colour(rng.between(700.0, 2400.0), rng.between(0.8, 1.8));
        if (keep >= level) {
            continue;
        }
        const std::size_t first = samplesFor(t);
        const std::size_t count = std::min(samplesFor(clapLength), buffer.size() - first);
        for (std::size_t k = 0; k < count; ++k) {
            const double u = static_cast<double>(k) / kRate;
            const double burst = smoothRamp(u / 0.0007) * std::exp(-u / decay);
            buffer[first + k] += loud * (0.5 + 0.5 * level) * colour(rng.between(-1.0, 1.0) * burst);
        }
    }

    // The room: a soft, dull noise bed under the claps that follows the crowd.
    double dull = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        dull += 0.15 * (rng.between(-1.0, 1.0) - dull);
        buffer[i] += 0.06 * crowd(static_cast<double>(i) / kRate) * dull;
    }

    fadeOutTail(buffer, 0.05);
    return encodeWav(buffer);
}

} // namespace bamso::tools

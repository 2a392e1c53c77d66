// The sound engine on SDL2_mixer, built as the module the sound player loads.
// It plays one WAV file at a time: opening a new sound stops and frees the
// one before, so a new chime always cuts off a sound that is still playing.

#include "host/SoundEngine.h"
#include "sound/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace bamso::host {

using sound::CheckedSoundFile;
using sound::MixerFormat;

namespace {

// All sounds go through this one channel, so starting a sound always cuts off
// the one before.
constexpr int kChannel = 0;

// The format the mixer converts every sound to, once the device is open.
MixerFormat mixerFormat()
{
    MixerFormat format;
    Uint16 sdlFormat = 0;
    if (Mix_QuerySpec(&format.rate, &sdlFormat, &format.channels) != 0) {
        format.bytesPerSample = SDL_AUDIO_BITSIZE(sdlFormat) / 8;
    }
    return format;
}

std::string sdlError(const char* fallback)
{
    const char* text = SDL_GetError();
    return (text != nullptr && *text != '\0') ? std::string(text) : std::string(fallback);
}

class SdlSoundEngine final : public SoundEngine {
public:
    SdlSoundEngine() = default; // does not open the audio device yet
    ~SdlSoundEngine() override; // halts and frees everything, closes audio
    SdlSoundEngine(const SdlSoundEngine&) = delete;
    SdlSoundEngine& operator=(const SdlSoundEngine&) = delete;

    std::string open(const std::string& path) override;
    void play() override;
    void close() override;
    bool isPlaying() const override;
    double playedSeconds() const override;

private:
    std::string openAudio();
    // The mixer hands each piece of the sound it mixes on our channel to
    // this effect; the mixer drops the effect when the sound stops or is
    // started again, so the count always belongs to the latest start.
    static void countMixed(int channel, void* stream, int bytes, void* engine);

    Mix_Chunk* chunk_ = nullptr;
    bool ownsSdlAudio_ = false; // we initialised SDL's audio subsystem
    bool audioOpen_ = false;    // the mixer holds the audio device
    std::atomic<long long> mixedBytes_{0};
    int bytesPerSecond_ = 0;
};

SdlSoundEngine::~SdlSoundEngine()
{
    close();
    if (audioOpen_) {
        Mix_CloseAudio();
    }
    if (ownsSdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

std::string SdlSoundEngine::openAudio()
{
    if (audioOpen_) {
        return {};
    }
    // A WAV whose data ends before its header says must fail to open rather
    // than play a clipped sound; SDL reads this when it loads a file.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // The program ends on SIGTERM and SIGINT as on Close; SDL would otherwise
    // take both signals for itself when its audio starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return sdlError("Couldn't initialise the audio system");
        }
        ownsSdlAudio_ = true;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        return sdlError("Couldn't open the audio device");
    }
    audioOpen_ = true;
    const MixerFormat format = mixerFormat();
    bytesPerSecond_ = format.rate * format.channels * format.bytesPerSample;
    return {};
}

std::string SdlSoundEngine::open(const std::string& path)
{
    close();

    if (std::string error = openAudio(); !error.empty()) {
        return error;
    }

    // Only a regular WAV file of a sensible decoded size reaches the mixer,
    // which reads and converts all of it while the game waits.
    CheckedSoundFile file = CheckedSoundFile::open(path, mixerFormat());
    if (!file.ok()) {
        return file.error();
    }
    const int fd = file.release();
    FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        return path + ": " + why;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE); // closes the stream when done
    if (rw == nullptr) {
        std::fclose(stream);
        return path + ": " + sdlError("cannot be read");
    }
    SDL_ClearError();
    chunk_ = Mix_LoadWAV_RW(rw, 1); // frees rw, loaded or not
    if (chunk_ == nullptr) {
        return path + ": " + sdlError("not a playable sound");
    }
    return {};
}

void SdlSoundEngine::play()
{
    if (chunk_ != nullptr && Mix_PlayChannel(kChannel, chunk_, 0) == kChannel) { // a failure to start is ignored
        // Starting dropped the last start's effect, so nothing counts until
        // the new one is in place.
        mixedBytes_ = 0;
        Mix_RegisterEffect(kChannel, &SdlSoundEngine::countMixed, nullptr, this);
    }
}

void SdlSoundEngine::countMixed(int, void*, int bytes, void* engine)
{
    static_cast<SdlSoundEngine*>(engine)->mixedBytes_ += bytes;
}

double SdlSoundEngine::playedSeconds() const
{
    return isPlaying() && bytesPerSecond_ > 0 ? double(mixedBytes_) / bytesPerSecond_ : 0.0;
}

void SdlSoundEngine::close()
{
    if (chunk_ == nullptr) {
        return;
    }
    Mix_HaltChannel(kChannel);
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
}

bool SdlSoundEngine::isPlaying() const
{
    // The channel is ours alone, so whatever sounds on it is our sound.
    return audioOpen_ && Mix_Playing(kChannel) != 0;
}

} // namespace

} // namespace bamso::host

extern "C" __attribute__((visibility("default"))) bamso::host::SoundEngine* bamso_make_sound_engine()
{
    return new bamso::host::SdlSoundEngine;
}

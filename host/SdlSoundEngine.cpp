// The sound engine on SDL2_mixer, built as the module the sound player loads.
// It plays one WAV file at a time: opening a new sound stops and frees the
// one before, so a new chime always cuts off a sound that is still playing.

#include "host/SoundEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace bamso::host {
namespace {

// All sounds go through this one channel, so starting a sound always cuts off
// the one before.
constexpr int kChannel = 0;

// The game only plays short effects of a few hundred kilobytes. Anything this
// big is not one of ours, and decoding it whole into memory (the mixer
// converts to 16-bit stereo at 44.1 kHz, several times the file's size) would
// stall the game for a long time, so it is refused before loading.
constexpr std::uintmax_t kMaxSoundBytes = 64u * 1024u * 1024u;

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

private:
    std::string openAudio();

    Mix_Chunk* chunk_ = nullptr;
    bool ownsSdlAudio_ = false; // we initialised SDL's audio subsystem
    bool audioOpen_ = false;    // the mixer holds the audio device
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
    return {};
}

std::string SdlSoundEngine::open(const std::string& path)
{
    close();

    if (std::string error = openAudio(); !error.empty()) {
        return error;
    }

    // fopen happily opens a directory on Linux and only the first read
    // fails, which would leave the mixer with a vague message; say it plainly.
    std::error_code ec;
    const std::filesystem::path file(path);
    if (std::filesystem::is_directory(file, ec)) {
        return path + ": is a directory";
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxSoundBytes) {
        return path + ": file too large for a sound";
    }

    // Open the file ourselves: handed a missing file, Mix_LoadWAV would only
    // report "Mix_LoadWAV_RW with NULL src" instead of naming the file.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        return sdlError("Couldn't open the sound file");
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
    if (chunk_ != nullptr) {
        Mix_PlayChannel(kChannel, chunk_, 0); // a failure to start is ignored
    }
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

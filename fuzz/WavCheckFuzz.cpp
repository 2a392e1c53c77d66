// The WAV check against the decoder it guards: every input the check accepts
// is decoded the way the desktop decodes it (SDL_mixer's Mix_LoadWAV_RW on
// the dummy audio driver, with the desktop's settings), and must come out no
// larger than the check counted, and so no larger than the cap. An input the
// check refuses goes no further, as in the game.

#include "sound/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bamso::sound::MixerFormat gMixer;

bamso::sound::MixerFormat openMixer()
{
    // No sound device is touched, here or in CI.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The desktop's settings for its decoder: a WAV cut short fails to open.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "cannot open the mixer: %s\n", SDL_GetError());
        std::abort();
    }
    bamso::sound::MixerFormat mixer;
    Uint16 format = 0;
    Mix_QuerySpec(&mixer.rate, &format, &mixer.channels);
    mixer.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    return mixer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gMixer = openMixer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto counted = bamso::sound::decodedBytesOfWav(data, size, gMixer);
    if (!counted)
        return 0; // refused: never decoded
    if (*counted > bamso::sound::kMaxDecodedSoundBytes) {
        std::fprintf(stderr, "accepted a sound of %llu bytes, over the cap\n",
                     static_cast<unsigned long long>(*counted));
        std::abort();
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
    if (chunk == nullptr)
        return 0; // the decoder refused what the check let through: nothing decoded
    const std::uint64_t decoded = chunk->alen;
    Mix_FreeChunk(chunk);
    if (decoded > *counted) {
        std::fprintf(stderr, "decoded %llu bytes where the check counted %llu\n",
                     static_cast<unsigned long long>(decoded), static_cast<unsigned long long>(*counted));
        std::abort();
    }
    return 0;
}

#include "host/SdlSoundPlayer.h"

#include "host/SoundEngine.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace bamso::host {

namespace {
// The module lies beside the real executable (a link to it may be elsewhere);
// failing that, wherever the system finds libraries.
void* loadModule(std::string& error)
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        const std::string beside = (exe.parent_path() / kSoundModuleFile).string();
        if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    }
    if (void* module = dlopen(kSoundModuleFile, RTLD_NOW | RTLD_LOCAL))
        return module;
    const char* why = dlerror();
    error = std::string("Couldn't load the sound system: ") + (why ? why : kSoundModuleFile);
    return nullptr;
}

// Loaded once and kept: SDL may still have threads and exit handlers of its
// own, and unloading buys nothing.
MakeSoundEngine* engineMaker(std::string& error)
{
    static std::string loadError;
    static MakeSoundEngine* const maker = []() -> MakeSoundEngine* {
        void* module = loadModule(loadError);
        if (!module)
            return nullptr;
        auto* entry = reinterpret_cast<MakeSoundEngine*>(dlsym(module, kSoundModuleEntry));
        if (!entry)
            loadError = std::string("Couldn't load the sound system: no ") + kSoundModuleEntry;
        return entry;
    }();
    error = loadError;
    return maker;
}
} // namespace

SdlSoundPlayer::SdlSoundPlayer() = default;

SdlSoundPlayer::~SdlSoundPlayer() = default;

std::string SdlSoundPlayer::open(const std::string& path)
{
    if (!engine_) {
        std::string error;
        MakeSoundEngine* make = engineMaker(error);
        if (!make)
            return error;
        engine_.reset(make());
    }
    return engine_->open(path);
}

void SdlSoundPlayer::play()
{
    if (engine_)
        engine_->play();
}

void SdlSoundPlayer::close()
{
    if (engine_)
        engine_->close();
}

bool SdlSoundPlayer::isPlaying() const
{
    return engine_ && engine_->isPlaying();
}

} // namespace bamso::host

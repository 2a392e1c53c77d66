#include "host/SdlSoundPlayer.h"

#include "host/FileLookup.h"
#include "host/SoundEngine.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace bamso::host {

namespace {
std::string dlError(const char* fallback)
{
    const char* why = dlerror();
    return why ? why : fallback;
}
} // namespace

void* openSoundModule(const std::string& programDir, std::string& error)
{
    // The module lies beside the real executable (a link to it may be
    // elsewhere); failing that, wherever the system finds libraries. When a
    // module is there but cannot be loaded (damaged, the wrong machine), that
    // is what the player must hear about, not that the fallback found none.
    std::string firstFailure;
    if (!programDir.empty()) {
        const std::string beside = (std::filesystem::path(programDir) / kSoundModuleFile).string();
        if (void* module = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
        const std::string why = dlError(beside.c_str());
        std::error_code ec;
        if (std::filesystem::exists(beside, ec))
            firstFailure = why;
    }
    if (void* module = dlopen(kSoundModuleFile, RTLD_NOW | RTLD_LOCAL))
        return module;
    const std::string fallbackFailure = dlError(kSoundModuleFile);
    error = "Couldn't load the sound system: " + (firstFailure.empty() ? fallbackFailure : firstFailure);
    return nullptr;
}

namespace {
// The directory of the real executable, or nothing.
std::string programDir()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Loaded once and kept: SDL may still have threads and exit handlers of its
// own, and unloading buys nothing.
MakeSoundEngine* engineMaker(std::string& error)
{
    static std::string loadError;
    static MakeSoundEngine* const maker = []() -> MakeSoundEngine* {
        void* module = openSoundModule(programDir(), loadError);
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
    // Whatever the name matches goes to the engine, file or not, so that the
    // error box says what is wrong with it; a name that matches nothing goes
    // as it is, and the box shows the sound system's own words.
    return engine_->open(findEntryIgnoringCase(path).value_or(path));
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

namespace bamso::host {

double SdlSoundPlayer::playedSeconds() const
{
    return engine_ ? engine_->playedSeconds() : 0.0;
}

} // namespace bamso::host

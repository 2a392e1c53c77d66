#include "web/WebSound.h"

#include "sound/SoundFileCheck.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

// The player's side in the page: one audio context, the decoded sound, the
// source now playing, the fetched bytes while they are checked, and the
// last failure's words. The context comes with the first sound; until the
// page has been touched it stays suspended, and the first pointer or key
// press resumes it.
EM_JS(void, bamso_sound_prepare, (), {
    if (Module.bamsoSound) return;
    const s = {context: null, buffer: null, source: null, bytes: null, error: "", unlocked: false};
    Module.bamsoSound = s;
    const unlock = function() {
        s.unlocked = true;
        if (!s.context) return;
        s.context.resume().then(function() {
            if (s.context.state !== "running") return;
            document.removeEventListener("pointerdown", unlock, true);
            document.removeEventListener("keydown", unlock, true);
        });
    };
    s.unlock = unlock;
    document.addEventListener("pointerdown", unlock, true);
    document.addEventListener("keydown", unlock, true);
});

// Creates the context on the first need; its sample rate is what every
// sound is converted to.
EM_JS(double, bamso_sound_rate, (), {
    const s = Module.bamsoSound;
    if (!s.context) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        s.context = new Context();
        if (s.unlocked) s.unlock();
    }
    return s.context.sampleRate;
});

// The game names its sounds with Windows' disregard for letter case; a web
// server minds it. The static folder's list of its files (files.json, an
// array of paths) gives the name as it is spelt there.
EM_JS(void, bamso_sound_install_lookup, (), {
    if (Module.bamsoFileIgnoringCase) return;
    let files = null;
    const bare = function(name) { return name.replace(/^[.][/]/, "").toLowerCase(); };
    Module.bamsoFileIgnoringCase = async function(name) {
        if (!files) {
            try {
                const answer = await fetch("files.json");
                files = answer.ok ? await answer.json() : [];
            } catch (e) {
                files = [];
            }
        }
        const found = files.find(function(f) { return f !== "" && bare(f) === bare(name); });
        return found && found !== name ? found : "";
    };
});

// Fetches the file; its size, or -1 with the reason kept.
EM_ASYNC_JS(double, bamso_sound_fetch, (const char* address), {
    const s = Module.bamsoSound;
    s.bytes = null;
    s.error = "";
    const wanted = UTF8ToString(address);
    // The game waits for the open; a server that never answers must not
    // hold it for ever.
    const patience = 20000;
    const signal = AbortSignal.timeout ? AbortSignal.timeout(patience) : undefined;
    const why = function(e) {
        return e && e.name === "TimeoutError" ? "no answer from the server within " + patience / 1000 + " s" : e.message;
    };
    // The page fetched the sounds in the background once the game showed
    // (loader.js): what has come, or is coming, is taken from there.
    const early = Module.bamsoEarlySound ? Module.bamsoEarlySound(wanted) : null;
    if (early) {
        try {
            const bytes = await new Promise(function(resolve, reject) {
                early.then(resolve, reject);
                if (signal) signal.addEventListener("abort", function() { reject(signal.reason); });
            });
            if (bytes) {
                s.bytes = new Uint8Array(bytes);
                return s.bytes.length;
            }
        } catch (e) {
            s.error = "cannot be fetched (" + why(e) + ")";
            return -1;
        }
    }
    let answer;
    try {
        answer = await fetch(encodeURI(wanted), {signal: signal});
        if (answer.status === 404) {
            const other = await Module.bamsoFileIgnoringCase(wanted);
            if (other) answer = await fetch(encodeURI(other), {signal: signal});
        }
    } catch (e) {
        s.error = "cannot be fetched (" + why(e) + ")";
        return -1;
    }
    if (!answer.ok) {
        s.error = answer.status === 404 ? "No such file on the server" : "the server answered " + answer.status + " " + answer.statusText;
        return -1;
    }
    try {
        s.bytes = new Uint8Array(await answer.arrayBuffer());
    } catch (e) {
        s.error = "cannot be read (" + why(e) + ")";
        return -1;
    }
    return s.bytes.length;
});

EM_JS(void, bamso_sound_copy_bytes, (unsigned char* into), {
    HEAPU8.set(Module.bamsoSound.bytes, into);
});

// Decodes the fetched bytes into the sound to play; false with the reason kept.
EM_ASYNC_JS(int, bamso_sound_decode, (), {
    const s = Module.bamsoSound;
    const bytes = s.bytes;
    s.bytes = null;
    try {
        s.buffer = await new Promise(function(resolve, reject) {
            s.context.decodeAudioData(bytes.buffer, resolve, reject);
        });
        return 1;
    } catch (e) {
        s.error = "not a playable sound (" + ((e && e.message) || "the browser cannot decode it") + ")";
        return 0;
    }
});

EM_JS(int, bamso_sound_error_size, (), {
    return lengthBytesUTF8(Module.bamsoSound.error) + 1;
});

EM_JS(void, bamso_sound_error_copy, (char* into, int size), {
    stringToUTF8(Module.bamsoSound.error, into, size);
});

EM_JS(void, bamso_sound_forget_bytes, (), {
    Module.bamsoSound.bytes = null;
});

// A fresh source each time: a source plays once, and a sound played again
// starts from its beginning. Started on a suspended context it waits there
// and is heard when the page is unlocked.
EM_JS(void, bamso_sound_play, (), {
    const s = Module.bamsoSound;
    if (!s.buffer || !s.context) return;
    if (s.source) {
        try { s.source.stop(); } catch (e) {}
    }
    s.source = s.context.createBufferSource();
    s.source.buffer = s.buffer;
    s.source.connect(s.context.destination);
    s.source.start(0);
});

EM_JS(void, bamso_sound_close, (), {
    const s = Module.bamsoSound;
    if (s.source) {
        try { s.source.stop(); } catch (e) {}
        s.source.disconnect();
        s.source = null;
    }
    s.buffer = null;
});

namespace bamso::web {

namespace {

std::string lastError()
{
    std::string text(static_cast<std::size_t>(bamso_sound_error_size()), '\0');
    bamso_sound_error_copy(text.data(), static_cast<int>(text.size()));
    text.resize(text.find('\0'));
    return text;
}

// What Web Audio turns a sound into: the context's rate, 32-bit samples.
sound::MixerFormat webAudioFormat(double rate)
{
    sound::MixerFormat format;
    format.rate = static_cast<int>(rate);
    format.bytesPerSample = 4;
    return format;
}

} // namespace

std::string soundAddress(const std::string& path)
{
    std::string address = path;
    std::replace(address.begin(), address.end(), '\\', '/');
    return address;
}

WebSoundDevice::WebSoundDevice()
{
    bamso_sound_prepare();
    bamso_sound_install_lookup();
}

WebSoundDevice::~WebSoundDevice()
{
    bamso_sound_close();
}

std::string WebSoundDevice::open(const std::string& path)
{
    close();
    const double rate = bamso_sound_rate();
    if (rate <= 0)
        return "This browser has no Web Audio to play sounds with";

    const double size = bamso_sound_fetch(soundAddress(path).c_str());
    if (size < 0)
        return path + ": " + lastError();
    // Only a WAV whose decoded sound is of a sensible size is decoded: the
    // whole sound is held in memory while the game runs.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    bamso_sound_copy_bytes(bytes.data());
    if (std::string why = sound::refusalOfWav(bytes.data(), bytes.size(), webAudioFormat(rate)); !why.empty()) {
        bamso_sound_forget_bytes();
        return path + ": " + why;
    }
    if (!bamso_sound_decode())
        return path + ": " + lastError();
    return {};
}

void WebSoundDevice::play()
{
    bamso_sound_play();
}

void WebSoundDevice::close()
{
    bamso_sound_close();
}

} // namespace bamso::web

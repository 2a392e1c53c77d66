// The game's entry on a web page: the page's platform, the artwork loaded,
// then the program's three windows made, shown and run until the player ends
// the game.

#include "app/Program.h"
#include "toolkit/Font.h"
#include "web/CanvasPainter.h"
#include "web/WebPlatform.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <string>

namespace kit = bamso::kit;

namespace {
bamso::Program* running = nullptr;
bamso::web::WebPlatform* page = nullptr;

// Labels are as wide as their text in the page's own font.
void installTextMeasure()
{
    static bamso::web::val context =
        bamso::web::createElement("canvas").call<bamso::web::val>("getContext", std::string("2d"));
    kit::setTextMeasure([](const std::string& text, const kit::Font& font) {
        context.set("font", bamso::web::cssFont(font));
        return static_cast<int>(std::ceil(context.call<bamso::web::val>("measureText", text)["width"].as<double>()));
    });
}
} // namespace

// What the game is doing, for tests that must know when to act (they judge
// what they see from the page's pixels).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bamso_probe()
{
    static std::string json;
    json = "{";
    if (running && running->Form1) {
        const bamso::TForm1& f = *running->Form1;
        const bamso::GameState& s = f.state;
        json += "\"scene\":" + std::to_string(s.Scene) + ",\"stage\":" + std::to_string(s.Stage) +
                ",\"indoors\":" + std::to_string(s.Indoors) + ",\"jars\":" + std::to_string(s.Jars) +
                ",\"score\":" + std::to_string(s.Score) + ",\"heroLeft\":" + std::to_string(f.ImageBamso->left()) +
                ",\"heroTop\":" + std::to_string(f.ImageBamso->top()) +
                ",\"walking\":" + (f.TimerMove->enabled() ? "true" : "false") + ",";
    }
    json += std::string("\"modal\":") + (page && page->modal() ? "true" : "false") + "}";
    return json.c_str();
}

// Where an element of the game's windows lies, for the same tests:
// "Form1.ImageList" gives [left, top, width, height, showing] in its window's
// client area; an unknown name gives null.
extern "C" EMSCRIPTEN_KEEPALIVE char* bamso_bounds_name()
{
    static char name[128];
    return name;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* bamso_bounds(const char* name)
{
    static std::string json;
    json = "null";
    if (!running)
        return json.c_str();
    const std::string wanted(name);
    const std::size_t dot = wanted.find('.');
    const kit::Form* forms[] = {running->Form1.get(), running->AboutBox.get(), running->FormReklama.get()};
    for (const kit::Form* form : forms) {
        if (!form || dot == std::string::npos || form->name() != wanted.substr(0, dot))
            continue;
        for (const kit::Element* e : form->elements()) {
            if (e->name() != wanted.substr(dot + 1))
                continue;
            const kit::Rect b = e->clientBounds();
            json = "[" + std::to_string(b.left) + "," + std::to_string(b.top) + "," + std::to_string(b.width) + "," +
                   std::to_string(b.height) + "," + (e->showing() ? "true" : "false") + "]";
        }
    }
    return json.c_str();
}

// clang-format off
EM_JS(void, bamso_install_probe, (), {
    window.bamsoProbe = function() { return JSON.parse(UTF8ToString(Module["_bamso_probe"]())); };
    window.bamsoBounds = function(name) {
        var where = Module["_bamso_bounds_name"]();
        stringToUTF8(name, where, 128);
        return JSON.parse(UTF8ToString(Module["_bamso_bounds"](where)));
    };
});
// clang-format on

int main()
{
    bamso::web::WebPlatform platform;
    page = &platform;
    bamso_install_probe();
    installTextMeasure();
    {
        bamso::Program program(platform);
        running = &program;
        program.app.onEventDone = [&platform] { platform.loop().deliverLateTicks(); };
        program.create();
        platform.prepareWindows(program.app);
        program.showMainWindow();
        platform.run();
        running = nullptr;
        program.app.onEventDone = nullptr;
        // The windows on the page go before the game's windows do.
        platform.releaseWindows();
        program.shutDown();
    }
    page = nullptr;
    bamso::web::document()["body"]["dataset"].set("ended", std::string("true"));
    return 0;
}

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

// clang-format off
EM_JS(void, bamso_install_probe, (), {
    window.bamsoProbe = function() { return JSON.parse(UTF8ToString(Module["_bamso_probe"]())); };
});
// clang-format on

int main()
{
    bamso::web::WebPlatform platform;
    page = &platform;
    bamso_install_probe();
    installTextMeasure();
    platform.loadArt();
    {
        bamso::Program program(platform);
        running = &program;
        program.app.onEventDone = [&platform] { platform.loop().deliverLateTicks(); };
        program.create();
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

#include "web/WebHelp.h"

#include "app/HelpTopics.h"
#include "toolkit/Platform.h"

#include <emscripten.h>

// The help window itself is a script and a style sheet of the page's folder
// (helpwindow.js, helpwindow.css), fetched on the first request for help:
// most games never ask, and the start does not wait for them. A strict
// Content-Security-Policy allows both, being files of the page's own origin.
EM_JS(void, bamso_help_show, (const char* page, int finder), {
    const name = UTF8ToString(page);
    if (!Module.bamsoHelpLoaded) {
        Module.bamsoHelpLoaded = new Promise(function(resolve, reject) {
            const sheet = document.createElement("link");
            sheet.rel = "stylesheet";
            sheet.href = "helpwindow.css";
            const script = document.createElement("script");
            script.src = "helpwindow.js";
            let waiting = 2;
            const arrived = function() { if (--waiting === 0) resolve(window.bamsoHelpWindow); };
            [sheet, script].forEach(function(file) {
                file.addEventListener("load", arrived);
                file.addEventListener("error", function() { reject(new Error("cannot load " + (file.href || file.src))); });
            });
            document.head.append(sheet, script);
        });
        // Asked again later, it tries again.
        Module.bamsoHelpLoaded.catch(function(why) {
            Module.bamsoHelpLoaded = null;
            console.warn("The help window: " + why.message);
        });
    }
    Module.bamsoHelpLoaded.then(function(help) { help.show(name, finder !== 0); }, function() {});
});

EM_JS(void, bamso_help_close, (), {
    if (window.bamsoHelpWindow) window.bamsoHelpWindow.close();
});

namespace bamso::web {

std::string WebHelpViewer::pageForTopic(int topic)
{
    return std::string(helpPageForTopic(topic));
}

void WebHelpViewer::request(const std::string& /*file*/, int command, int data)
{
    switch (command) {
    case kit::help::Context:
        bamso_help_show(pageForTopic(data).c_str(), 0);
        break;
    case kit::help::Finder:
        bamso_help_show("", 1);
        break;
    case kit::help::Quit:
        bamso_help_close();
        break;
    default:
        break; // the game sends no other command
    }
}

} // namespace bamso::web

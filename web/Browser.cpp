#include "web/Browser.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <map>
#include <utility>

namespace bamso::web {

namespace {
std::map<int, std::function<void(val)>>& listeners()
{
    static std::map<int, std::function<void(val)>> all;
    return all;
}
int nextListener = 1;
} // namespace

} // namespace bamso::web

// The browser calls back into the game through here.
extern "C" EMSCRIPTEN_KEEPALIVE void bamso_dom_event(int id, emscripten::EM_VAL event)
{
    emscripten::val e = emscripten::val::take_ownership(event);
    auto& all = bamso::web::listeners();
    if (auto it = all.find(id); it != all.end()) {
        // A copy: the listener may stop listening while it runs.
        auto listener = it->second;
        listener(std::move(e));
    }
}

// clang-format off
EM_JS(void, bamso_listen, (emscripten::EM_VAL target, const char* type, int id), {
    var t = Emval.toValue(target);
    var name = UTF8ToString(type);
    var f = function(e) { Module["_bamso_dom_event"](id, Emval.toHandle(e)); };
    Module.bamsoListeners = Module.bamsoListeners || {};
    Module.bamsoListeners[id] = [t, name, f];
    t.addEventListener(name, f);
});

EM_JS(void, bamso_unlisten, (int id), {
    var l = Module.bamsoListeners && Module.bamsoListeners[id];
    if (l) {
        l[0].removeEventListener(l[1], l[2]);
        delete Module.bamsoListeners[id];
    }
});

// Runs `f` as a task of its own as soon as the browser is free: a message
// to ourselves, since a chain of zero timeouts is held back 4 ms at a time.
EM_JS(void, bamso_soon_install, (), {
    if (Module.bamsoSoon)
        return;
    var queue = [];
    var channel = new MessageChannel();
    channel.port1.onmessage = function() {
        var due = queue;
        queue = [];
        due.forEach(function(f) { f(); });
    };
    Module.bamsoSoon = function(f) {
        queue.push(f);
        channel.port2.postMessage(0);
    };
});

EM_ASYNC_JS(void, bamso_wait, (double ms), {
    await new Promise(function(resolve) {
        var timer = 0;
        if (ms > 0)
            timer = setTimeout(resolve, ms);
        else if (ms === 0)
            Module.bamsoSoon(resolve);
        Module.bamsoWakeUp = function() { clearTimeout(timer); resolve(); };
    });
    Module.bamsoWakeUp = null;
});

// The loop goes on once the browser has finished dispatching the event at
// hand to all its listeners, not between two of them.
EM_JS(void, bamso_wake_up, (), {
    var w = Module.bamsoWakeUp;
    Module.bamsoWakeUp = null;
    if (w) Module.bamsoSoon(w);
});
// clang-format on

namespace bamso::web {

int listen(const val& target, const std::string& type, std::function<void(val event)> listener)
{
    const int id = nextListener++;
    listeners().emplace(id, std::move(listener));
    bamso_listen(target.as_handle(), type.c_str(), id);
    return id;
}

void unlisten(int id)
{
    bamso_unlisten(id);
    listeners().erase(id);
}

void waitForWakeUp(double ms)
{
    bamso_soon_install();
    bamso_wait(ms);
}

void wakeUp()
{
    bamso_wake_up();
}

double now()
{
    return emscripten_get_now();
}

val document()
{
    return val::global("document");
}

val createElement(const std::string& tag, const std::string& className)
{
    val e = document().call<val>("createElement", tag);
    if (!className.empty())
        e.set("className", className);
    return e;
}

void setStyle(const val& element, const std::string& property, const std::string& value)
{
    element["style"].call<void>("setProperty", property, value);
}

void setBox(const val& element, int left, int top, int width, int height)
{
    val style = element["style"];
    style.set("left", std::to_string(left) + "px");
    style.set("top", std::to_string(top) + "px");
    style.set("width", std::to_string(width) + "px");
    style.set("height", std::to_string(height) + "px");
}

void setAttribute(const val& element, const std::string& name, const std::string& value)
{
    element.call<void>("setAttribute", name, value);
}

} // namespace bamso::web

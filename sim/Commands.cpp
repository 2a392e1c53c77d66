// The script's commands: environment, program, time and input. The white-box
// commands `set` and `call` live in WhiteBox.cpp.

#include "sim/Engine.h"
#include "sim/Script.h"
#include "sim/WhiteBox.h"

#include "UnitBamso/UnitBamso.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace bamso::sim {

namespace {

// A Refusal holding text is printed as an error line, and the empty Refusal that handlers return
// means the command succeeded.
Refusal wrongArguments(std::string_view command)
{
    return "wrong arguments for " + std::string(command);
}

// A command that takes `count` numbers and was given something else.
Refusal wantsNumbers(std::string_view command, std::size_t count)
{
    // Example: wantsNumbers("workarea", 4) gives "workarea takes 4 numbers, each " followed by
    // kNumberRange.
    return std::string(command) + " takes " + std::to_string(count) + " numbers, each " + std::string(kNumberRange);
}

// Reads `count` numbers after the command word, or refuses.
template <std::size_t N>
std::optional<std::array<std::int32_t, N>> numbers(const Words& w)
{
    // The word list includes the command word, so N numbers need exactly N+1 words. A missing or
    // extra word, or any word parseInt rejects, fails the whole read.
    if (w.size() != N + 1)
        return std::nullopt;
    std::array<std::int32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        auto n = parseInt(w[i + 1]);
        if (!n)
            return std::nullopt;
        out[i] = *n;
    }
    return out;
}

Refusal workarea(Engine& e, const Words& w)
{
    auto n = numbers<4>(w);
    if (!n)
        return wantsNumbers(w[0], 4);
    const kit::Rect area{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
    // A work area is a real piece of a screen: some width and height, and an
    // edge that a coordinate can still name.
    const std::int64_t right = std::int64_t{area.left} + area.width;
    const std::int64_t bottom = std::int64_t{area.top} + area.height;
    if (area.width <= 0 || area.height <= 0 || right > INT32_MAX || bottom > INT32_MAX)
        return wrongArguments(w[0]);
    e.platform().workArea = area;
    // The system reports a changed work area: a window already shown follows it;
    // one not yet shown takes it when it first appears.
    if (bamso::TForm1* game = e.game(); game && game->visible())
        game->placeOver(area);
    return {};
}

Refusal soundfile(Engine& e, const Words& w)
{
    if (w.size() != 3)
        return wrongArguments(w[0]);
    const std::string name(w[1]);
    // Only file names that SimSound knows can be given a state, and the name is checked before the
    // state word.
    if (!SimSound::knownFile(name))
        return "no such sound file: " + quoted(name);
    const std::string_view state = w[2];
    if (state == "ok")
        e.platform().player.setState(name, FileState::Ok);
    else if (state == "missing")
        e.platform().player.setState(name, FileState::Missing);
    else if (state == "broken")
        e.platform().player.setState(name, FileState::Broken);
    else
        return "a sound file is ok, missing or broken";
    return {};
}

Refusal cursor(Engine& e, const Words& w)
{
    auto n = numbers<2>(w);
    if (!n)
        return wantsNumbers(w[0], 2);
    // Only the recorded pointer position changes; no click or hover is delivered.
    e.platform().cursor = {(*n)[0], (*n)[1]};
    return {};
}

Refusal start(Engine& e, const Words& w)
{
    if (w.size() != 1)
        return wrongArguments(w[0]);
    // Starting is allowed while a box is open, but only once per run.
    if (e.started())
        return "the program has already started";
    e.start();
    return {};
}

Refusal quit(Engine& e, const Words& w)
{
    if (w.size() != 1)
        return wrongArguments(w[0]);
    // endProgram records the ended view and throws ProgramEnded, so control never comes back here.
    // The exception unwinds to Engine::run, which finishes the program.
    e.endProgram();
}

Refusal dismiss(Engine& e, const Words& w)
{
    if (w.size() != 1)
        return wrongArguments(w[0]);
    if (!e.boxOpen())
        return "no message box is open";
    // Pops only the innermost box. The runBox loop that opened it ends once the stack drops below
    // its depth.
    e.dismiss();
    return {};
}

Refusal advance(Engine& e, const Words& w)
{
    constexpr std::int32_t kOneDay = 86'400'000;
    auto n = numbers<1>(w);
    // The range is checked before the box limit, so a bad number is reported even when the boxes
    // are full.
    if (!n || (*n)[0] < 0 || (*n)[0] > kOneDay)
        return "advance takes 0 to 86400000 milliseconds";
    if (e.boxesFull())
        return "too many message boxes are open";
    // Timers fire as the clock passes their due times. A box opened by a timer runs the rest of
    // this time in its own loop.
    e.advance((*n)[0]);
    return {};
}

// A screen point on the game window: its client point, if it lies in the client area.
std::optional<kit::Point> clientPoint(const kit::Form& game, kit::Point screen)
{
    // Subtracting the client origin turns screen coordinates into client ones. Example: origin
    // 10,40 and screen 15,50 give client 5,10, which counts only if 5 < clientWidth and 10 <
    // clientHeight.
    const kit::Point origin = game.clientOrigin();
    const kit::Point p{screen.x - origin.x, screen.y - origin.y};
    if (p.x < 0 || p.y < 0 || p.x >= game.clientWidth() || p.y >= game.clientHeight())
        return std::nullopt;
    return p;
}

Refusal click(Engine& e, const Words& w)
{
    auto n = numbers<2>(w);
    if (!n)
        return wantsNumbers(w[0], 2);
    // The cursor moves even when the point lies outside the client area. In that case nothing is
    // clicked and nothing is refused.
    e.platform().cursor = {(*n)[0], (*n)[1]};
    bamso::TForm1* game = e.game();
    if (auto p = clientPoint(*game, e.platform().cursor))
        game->leftClick(*p);
    return {};
}

Refusal rclick(Engine& e, const Words& w)
{
    auto n = numbers<2>(w);
    if (!n)
        return wantsNumbers(w[0], 2);
    e.platform().cursor = {(*n)[0], (*n)[1]};
    bamso::TForm1* game = e.game();
    if (auto p = clientPoint(*game, e.platform().cursor)) {
        kit::Menu* menu = game->rightClick(*p);
        // The popup opens only when the game returned a menu, and only if the click itself did not
        // open a box or end the program.
        if (menu && !e.boxOpen() && !e.ended())
            e.openPopup(menu);
    }
    return {};
}

Refusal choose(Engine& e, const Words& w)
{
    if (w.size() != 2)
        return wrongArguments(w[0]);
    kit::Menu* menu = e.popup();
    if (!menu)
        return "no popup menu is open";
    kit::MenuItem* item = nullptr;
    // The loop does not stop at the first match, so when names repeat the last matching item is
    // chosen.
    for (kit::MenuItem* i : menu->items())
        if (i->name() == w[1])
            item = i;
    if (!item)
        return "no item " + quoted(w[1]) + " in " + menu->name();
    if (item->isSeparator())
        return "a separator cannot be chosen";
    if (!item->enabled())
        return quoted(w[1]) + " is disabled";
    // The popup is closed before the item's handler runs, so a handler that opens a box or another
    // popup starts with no popup open.
    e.closePopup();
    item->choose();
    return {};
}

Refusal menu(Engine& e, const Words& w)
{
    if (w.size() != 2)
        return wrongArguments(w[0]);
    bamso::TForm1* game = e.game();
    kit::MenuItem* item = game->menuItem(std::string(w[1]));
    // Only items of the main menu count; an item of the same name in a popup menu is refused.
    if (!item || &item->menu() != game->mainMenu())
        return "no main menu item " + quoted(w[1]);
    if (!item->enabled())
        return quoted(w[1]) + " is disabled";
    item->choose();
    return {};
}

// A window of the program by name, shown on the screen.
Refusal visibleWindow(Engine& e, std::string_view name, kit::Form*& out)
{
    // out is set even when the window turns out to be hidden, so callers should use it only when
    // the result is empty.
    out = e.window(name);
    if (!out)
        return "no window " + std::string(name);
    if (!out->visible())
        return std::string(name) + " is not visible";
    return {};
}

Refusal key(Engine& e, const Words& w)
{
    if (w.size() != 2 && w.size() != 3)
        return wrongArguments(w[0]);
    static constexpr std::pair<std::string_view, kit::Key> keys[] = {
        {"F1", kit::Key::F1}, {"Enter", kit::Key::Enter}, {"Space", kit::Key::Space}, {"Escape", kit::Key::Escape}};
    // Key names must match one of the four listed names exactly, case included.
    const auto* k = std::find_if(std::begin(keys), std::end(keys), [&](const auto& p) { return p.first == w[1]; });
    if (k == std::end(keys))
        return "no key " + quoted(w[1]);
    kit::Form* form = nullptr;
    if (w.size() == 3) {
        if (auto refusal = visibleWindow(e, w[2], form))
            return refusal;
    } else {
        // Without a window name the key goes to the active form, and the command is refused if no
        // form is active.
        form = e.app()->activeForm();
        if (!form)
            return "no window is active";
    }
    form->keyPress(k->second);
    return {};
}

Refusal press(Engine& e, const Words& w)
{
    if (w.size() != 3)
        return wrongArguments(w[0]);
    kit::Form* form = nullptr;
    if (auto refusal = visibleWindow(e, w[1], form))
        return refusal;
    // The window's own surface.
    if (w[2] == w[1]) {
        if (form->onClick)
            form->app().dispatch(form->onClick);
        return {};
    }
    kit::Element* element = form->element(std::string(w[2]));
    if (!element)
        return "no element " + quoted(w[2]) + " in " + quoted(w[1]);
    // An element that is not showing is refused rather than clicked.
    if (!element->showing())
        return quoted(w[2]) + " is hidden";
    element->click();
    return {};
}

Refusal activate(Engine& e, const Words& w)
{
    if (w.size() != 2)
        return wrongArguments(w[0]);
    kit::Form* form = nullptr;
    if (auto refusal = visibleWindow(e, w[1], form))
        return refusal;
    // Activation goes through the simulated platform, not through a call on the form.
    e.platform().activate(*form);
    return {};
}

Refusal close(Engine& e, const Words& w)
{
    if (w.size() != 2)
        return wrongArguments(w[0]);
    kit::Form* form = nullptr;
    if (auto refusal = visibleWindow(e, w[1], form))
        return refusal;
    form->close();
    return {};
}

Refusal dump(Engine& e, const Words& w)
{
    if (w.size() != 1)
        return wrongArguments(w[0]);
    e.print(e.dump().dump());
    return {};
}

// The when bits name the phases in which a command may run. With 0, Engine::execute refuses the
// command before start, after the end, and while a box is open.
constexpr unsigned kAnyTime = BeforeStart | WithBox | AfterEnd;

// Each entry gives a name, its phases, whether it keeps an open popup, and its handler. Only
// advance, choose and dump keep the popup; every other command closes it before running.
constexpr Command kCommands[] = {
    {"workarea", kAnyTime, false, workarea},
    {"soundfile", kAnyTime, false, soundfile},
    {"cursor", BeforeStart | WithBox, false, cursor},
    {"start", BeforeStart | WithBox, false, start},
    {"quit", WithBox, false, quit},
    {"dismiss", WithBox, false, dismiss},
    {"advance", WithBox, true, advance},
    {"click", 0, false, click},
    {"rclick", 0, false, rclick},
    {"choose", 0, true, choose},
    {"menu", 0, false, menu},
    {"key", 0, false, key},
    {"press", 0, false, press},
    {"activate", 0, false, activate},
    {"close", 0, false, close},
    {"set", WithBox, false, setCommand},
    {"call", WithBox, false, callCommand},
    {"dump", WithBox | AfterEnd, true, dump},
};

} // namespace

const Command* findCommand(std::string_view name)
{
    // A linear search on the exact name. An unknown name gives null, which Engine::execute reports
    // as an unknown command.
    for (const Command& c : kCommands)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace bamso::sim

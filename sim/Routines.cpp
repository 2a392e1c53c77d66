/*
 * Looks up, by name, member functions of the game window and of the two information windows for
 * the call command, and wraps each one as a Handler to be run later. The game window's table pairs
 * each name with the kind of argument it takes and a plain function that forwards to the member,
 * either a lambda that converts the number or the plain template for members without one;
 * gameRoutine checks the word count and the range and binds the window and argument into the
 * Handler. The other two windows use NamedHandler tables searched by find. Every Handler captures
 * its window by reference, so it must run only while that window exists.
 */
#include "sim/Routines.h"

#include "AboutAnim/AboutAnim.h"
#include "Reklama/Reklama.h"
#include "UnitBamso/UnitBamso.h"

#include <cstdint>
#include <string>

namespace bamso::sim {

namespace {

using bamso::TAboutBox;
using bamso::TForm1;
using bamso::TFormReklama;

// What a routine's one argument may be.
enum class Arg {
    None,
    LevelKind, // 1 to 4
    SoundKind, // 0 or 1
    Flag,      // 0 or 1
    // For example, 300 becomes 44 and -1 becomes 255.
    Byte,      // any number; its low 8 bits are taken
};

// run is a plain function pointer so that the table can be constexpr; captureless lambdas convert
// to it.
struct GameRoutine {
    std::string_view name;
    Arg arg;
    void (*run)(TForm1&, int);
};

// Adapts a member taking no argument to the table's (TForm1&, int) shape and ignores the int, so
// these entries need no lambda.
template <void (TForm1::*routine)()>
void plain(TForm1& game, int)
{
    (game.*routine)();
}

// gameRoutine scans all of this and keeps the last entry whose name matches.
constexpr GameRoutine kGameRoutines[] = {
    {"StartLevel", Arg::LevelKind, [](TForm1& g, int k) { g.StartLevel(static_cast<std::uint8_t>(k)); }},
    {"PlaySound", Arg::SoundKind, [](TForm1& g, int k) { g.PlaySound(static_cast<std::uint8_t>(k)); }},
    {"TakeCheese", Arg::Flag, [](TForm1& g, int k) { g.TakeCheese(k != 0); }},
    {"SetHints", Arg::Byte, [](TForm1& g, int k) { g.SetHints(static_cast<std::uint8_t>(k)); }},
    {"ArrangeWindow", Arg::None, plain<&TForm1::ArrangeWindow>},
    {"FitHero", Arg::None, plain<&TForm1::FitHero>},
    {"UpdateScene", Arg::None, plain<&TForm1::UpdateScene>},
    {"StepHero", Arg::None, plain<&TForm1::StepHero>},
    {"ReadLetter", Arg::None, plain<&TForm1::ReadLetter>},
    {"TakeKey", Arg::None, plain<&TForm1::TakeKey>},
    {"EnterHouse", Arg::None, plain<&TForm1::EnterHouse>},
    {"LeaveHouse", Arg::None, plain<&TForm1::LeaveHouse>},
    {"ReadScroll", Arg::None, plain<&TForm1::ReadScroll>},
    {"TakeLadder", Arg::None, plain<&TForm1::TakeLadder>},
    {"TakeCandle", Arg::None, plain<&TForm1::TakeCandle>},
    {"EatHoney", Arg::None, plain<&TForm1::EatHoney>},
    {"DoAction", Arg::None, plain<&TForm1::DoAction>},
    {"RefreshScore", Arg::None, plain<&TForm1::RefreshScore>},
    {"FormCreate", Arg::None, plain<&TForm1::FormCreate>},
    {"FormActivate", Arg::None, plain<&TForm1::FormActivate>},
    {"FormClick", Arg::None, plain<&TForm1::FormClick>},
    {"TimerFazyTimer", Arg::None, plain<&TForm1::TimerFazyTimer>},
    {"TimerMoveTimer", Arg::None, plain<&TForm1::TimerMoveTimer>},
    {"TimerMouseTimer", Arg::None, plain<&TForm1::TimerMouseTimer>},
    {"FormResize", Arg::None, plain<&TForm1::FormResize>},
    {"ButtonStartClick", Arg::None, plain<&TForm1::ButtonStartClick>},
    {"MenuFileKoniec1Click", Arg::None, plain<&TForm1::MenuFileKoniec1Click>},
    {"MenuHelpAboutClick", Arg::None, plain<&TForm1::MenuHelpAboutClick>},
    {"PopupMenu1OpenClick", Arg::None, plain<&TForm1::PopupMenu1OpenClick>},
    {"PopupMenu1UseClick", Arg::None, plain<&TForm1::PopupMenu1UseClick>},
    {"PopupMenu2OpenClick", Arg::None, plain<&TForm1::PopupMenu2OpenClick>},
    {"PopupMenu2UseClick", Arg::None, plain<&TForm1::PopupMenu2UseClick>},
    {"PopupMenu2Popup", Arg::None, plain<&TForm1::PopupMenu2Popup>},
    {"Reklama1Click", Arg::None, plain<&TForm1::Reklama1Click>},
    {"MenuHelpPomocClick", Arg::None, plain<&TForm1::MenuHelpPomocClick>},
    {"PopupMenu1Popup", Arg::None, plain<&TForm1::PopupMenu1Popup>},
    {"MenuOpcjeSoundOffClick", Arg::None, plain<&TForm1::MenuOpcjeSoundOffClick>},
    {"MenuOpcjeSoundOnClick", Arg::None, plain<&TForm1::MenuOpcjeSoundOnClick>},
    {"MenuOpcjeSpeedClick", Arg::None, plain<&TForm1::MenuOpcjeSpeedClick>},
    {"MenuOpcjeSlowClick", Arg::None, plain<&TForm1::MenuOpcjeSlowClick>},
    {"MenuOpcjeHintClick", Arg::None, plain<&TForm1::MenuOpcjeHintClick>},
    {"Start2Click", Arg::None, plain<&TForm1::Start2Click>},
    {"Pomoc1Click", Arg::None, plain<&TForm1::Pomoc1Click>},
    {"Legenda1Click", Arg::None, plain<&TForm1::Legenda1Click>},
};

// Byte accepts every parsed 32-bit value, since gameRoutine takes only its low byte afterwards.
bool inRange(Arg arg, int n)
{
    switch (arg) {
    case Arg::LevelKind: return n >= 1 && n <= 4;
    case Arg::Byte: return true;
    case Arg::None:
    case Arg::SoundKind:
    case Arg::Flag: return n == 0 || n == 1;
    }
    return false;
}

// The numbers inRange takes, as refusals name them.
std::string_view rangeOf(Arg arg)
{
    switch (arg) {
    case Arg::LevelKind: return "1 to 4";
    case Arg::None:
    case Arg::SoundKind:
    case Arg::Flag: return "0 or 1";
    case Arg::Byte: break;
    }
    // Byte accepts all that parseInt reads, so its refusal names the whole 32-bit range.
    return kNumberRange;
}

template <class Window>
struct NamedHandler {
    std::string_view name;
    void (Window::*run)();
};

// An empty Handler, which tests false, when no entry matches; the member pointer is captured by
// value and the window by reference.
template <class Window, std::size_t N>
Handler find(Window& window, const NamedHandler<Window> (&table)[N], std::string_view name)
{
    for (const NamedHandler<Window>& h : table)
        if (h.name == name) {
            auto run = h.run;
            return [&window, run] { (window.*run)(); };
        }
    return {};
}

constexpr NamedHandler<TAboutBox> kAboutHandlers[] = {
    {"Timer1Timer", &TAboutBox::Timer1Timer},
    {"FormActivate", &TAboutBox::FormActivate},
    {"Panel1Click", &TAboutBox::Panel1Click},
    {"BitBtnOKClick", &TAboutBox::BitBtnOKClick},
    {"BitBtnReklamaClick", &TAboutBox::BitBtnReklamaClick},
    {"SpeedButton1Click", &TAboutBox::SpeedButton1Click},
    {"Label5Click", &TAboutBox::Label5Click},
    {"Label2Click", &TAboutBox::Label2Click},
};

constexpr NamedHandler<TFormReklama> kBillboardHandlers[] = {
    {"Button2Click", &TFormReklama::Button2Click},
    {"Button1Click", &TFormReklama::Button1Click},
    {"BitBtn2Click", &TFormReklama::BitBtn2Click},
};

} // namespace

// The argument is read from the third word, so a routine without one wants exactly two words and a
// routine with one wants exactly three.
Refusal gameRoutine(TForm1& game, std::string_view name, const Words& w, Handler& out)
{
    const GameRoutine* routine = nullptr;
    for (const GameRoutine& r : kGameRoutines)
        if (r.name == name)
            routine = &r;
    if (!routine)
        return "no routine " + std::string(name);
    const auto run = routine->run;
    if (routine->arg == Arg::None) {
        if (w.size() != 2)
            return std::string(name) + " takes no argument";
        out = [&game, run] { run(game, 0); };
        return {};
    }
    // Parsing before the word count is checked does no harm: past the end Words gives an empty
    // view, which parseInt refuses.
    auto n = parseInt(w[2]);
    // Example: "StartLevel 5" is refused as "StartLevel takes one number, 1 to 4"; an extra word
    // after a good number is refused the same way.
    if (w.size() != 3 || !n || !inRange(routine->arg, *n))
        return std::string(name) + " takes one number, " + std::string(rangeOf(routine->arg));
    // A Byte argument is reduced here, so the Handler and the routine both see 0 to 255.
    const int arg = routine->arg == Arg::Byte ? static_cast<std::uint8_t>(*n) : *n;
    // On every refusal out is left as it was.
    out = [&game, run, arg] { run(game, arg); };
    return {};
}

Handler aboutHandler(TAboutBox& about, std::string_view name)
{
    return find(about, kAboutHandlers, name);
}

Handler billboardHandler(TFormReklama& billboard, std::string_view name)
{
    return find(billboard, kBillboardHandlers, name);
}

} // namespace bamso::sim

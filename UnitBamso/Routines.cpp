// The window's handlers and routines by name, so the headless driver can call
// any of them directly.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

// Each entry pairs the member's own name with the kind of argument it takes and a callable that
// receives an int. Every callable captures this, so the list is usable only while the form lives.
// The private routines and the two overrides are not registered.
void TForm1::bindRoutines()
{
    using Arg = Routine::Arg;
    // plain wraps a member that takes nothing; the int passed to its callable is ignored.
    auto plain = [this](const char* name, void (TForm1::*fn)()) {
        routines_.push_back({name, Arg::None, [this, fn](int) { (this->*fn)(); }});
    };
    // The cast cuts the int to a byte, so 258 reaches StartLevel as 2; for TakeCheese any nonzero
    // value means reachable.
    routines_.push_back({"StartLevel", Arg::LevelKind, [this](int k) { StartLevel(static_cast<std::uint8_t>(k)); }});
    routines_.push_back({"PlaySound", Arg::SoundKind, [this](int k) { PlaySound(static_cast<std::uint8_t>(k)); }});
    routines_.push_back({"TakeCheese", Arg::Flag, [this](int k) { TakeCheese(k != 0); }});
    // SetHints takes 1 to turn hints off and any other value to turn them on.
    routines_.push_back({"SetHints", Arg::Byte, [this](int k) { SetHints(static_cast<std::uint8_t>(k)); }});
    plain("ArrangeWindow", &TForm1::ArrangeWindow);
    plain("FitHero", &TForm1::FitHero);
    plain("UpdateScene", &TForm1::UpdateScene);
    plain("StepHero", &TForm1::StepHero);
    plain("ReadLetter", &TForm1::ReadLetter);
    plain("TakeKey", &TForm1::TakeKey);
    plain("EnterHouse", &TForm1::EnterHouse);
    plain("LeaveHouse", &TForm1::LeaveHouse);
    plain("ReadScroll", &TForm1::ReadScroll);
    plain("TakeLadder", &TForm1::TakeLadder);
    plain("TakeCandle", &TForm1::TakeCandle);
    plain("EatHoney", &TForm1::EatHoney);
    plain("DoAction", &TForm1::DoAction);
    plain("RefreshScore", &TForm1::RefreshScore);
    // Calling it again restarts level 1 and checks the sound folder anew, showing the warning each
    // time STAR.WAV is missing.
    plain("FormCreate", &TForm1::FormCreate);
    plain("FormActivate", &TForm1::FormActivate);
    plain("FormClick", &TForm1::FormClick);
    // Each call advances one walk picture, so the driver can step the animation without the timer.
    plain("TimerFazyTimer", &TForm1::TimerFazyTimer);
    plain("TimerMoveTimer", &TForm1::TimerMoveTimer);
    plain("TimerMouseTimer", &TForm1::TimerMouseTimer);
    plain("FormResize", &TForm1::FormResize);
    plain("ButtonStartClick", &TForm1::ButtonStartClick);
    plain("MenuFileKoniec1Click", &TForm1::MenuFileKoniec1Click);
    plain("MenuHelpAboutClick", &TForm1::MenuHelpAboutClick);
    plain("PopupMenu1OpenClick", &TForm1::PopupMenu1OpenClick);
    plain("PopupMenu1UseClick", &TForm1::PopupMenu1UseClick);
    plain("PopupMenu2OpenClick", &TForm1::PopupMenu2OpenClick);
    plain("PopupMenu2UseClick", &TForm1::PopupMenu2UseClick);
    plain("PopupMenu2Popup", &TForm1::PopupMenu2Popup);
    plain("Reklama1Click", &TForm1::Reklama1Click);
    plain("MenuHelpPomocClick", &TForm1::MenuHelpPomocClick);
    plain("PopupMenu1Popup", &TForm1::PopupMenu1Popup);
    plain("MenuOpcjeSoundOffClick", &TForm1::MenuOpcjeSoundOffClick);
    plain("MenuOpcjeSoundOnClick", &TForm1::MenuOpcjeSoundOnClick);
    plain("MenuOpcjeSpeedClick", &TForm1::MenuOpcjeSpeedClick);
    plain("MenuOpcjeSlowClick", &TForm1::MenuOpcjeSlowClick);
    plain("MenuOpcjeHintClick", &TForm1::MenuOpcjeHintClick);
    plain("Start2Click", &TForm1::Start2Click);
    plain("Pomoc1Click", &TForm1::Pomoc1Click);
    plain("Legenda1Click", &TForm1::Legenda1Click);
}

} // namespace bamso

// Sound, speed and hint options, the help commands and Close.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

void TForm1::MenuOpcjeSoundOffClick()
{
    MenuOpcjeSoundOff->setChecked(true);
    state.SoundOn = 0;
}

void TForm1::MenuOpcjeSoundOnClick()
{
    MenuOpcjeSoundOn->setChecked(true);
    state.SoundOn = 1;
}

void TForm1::MenuOpcjeSpeedClick()
{
    TimerMove->setInterval(100);
    MenuOpcjeSpeed->setChecked(true);
}

void TForm1::MenuOpcjeSlowClick()
{
    MenuOpcjeSlow->setChecked(true);
    TimerMove->setInterval(150);
}

void TForm1::MenuOpcjeHintClick()
{
    // The click itself does not change the check mark; SetHints does.
    SetHints(MenuOpcjeHint->checked() ? 1 : 0);
}

void TForm1::Legenda1Click()
{
    app().helpCommand(kit::help::Context, 1);
}

void TForm1::MenuHelpPomocClick()
{
    app().helpCommand(kit::help::Finder, 0);
}

void TForm1::Pomoc1Click()
{
    app().helpCommand(kit::help::Context, 2);
}

void TForm1::MenuFileKoniec1Click()
{
    app().terminate();
}

void TForm1::MenuHelpAboutClick()
{
    if (kit::Form* about = app().form("AboutBox"))
        about->show();
}

void TForm1::Reklama1Click()
{
    if (kit::Form* billboard = app().form("FormReklama"))
        billboard->show();
}

} // namespace bamso

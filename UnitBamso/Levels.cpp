// Setting up a game: the first set-up, the levels, the sounds, the hints and the score.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

namespace {
constexpr const char* kNoSoundText = "SOUND directory with sound files must be in the same directory as Bamso.exe";
constexpr const char* kNoSoundCaption = "Game isn`t properly installed - Sound is OFF";
} // namespace

void TForm1::FormCreate()
{
    StartLevel(1);
    state.SoundDir = platform().executableDir() + "SOUND/";
    if (platform().fileExists(state.SoundDir + "STAR.WAV")) {
        state.SoundOn = 1;
        return;
    }
    state.SoundOn = 0;
    MenuOpcjeSoundOff->setChecked(true);
    MenuOpcjeSoundOn->setEnabled(false);
    app().messageBox(kNoSoundCaption, kNoSoundText, kit::BoxIcon::Warning);
}

void TForm1::StartLevel(std::uint8_t Kind)
{
    state.Stage = 0;
    state.WalkPhase = 0;
    state.LeftEdge = 16;
    state.GoingLeft = 0;
    state.Scene = 1;
    state.Indoors = 0;
    // He stays at his horizontal place; only his reference point is taken anew.
    state.HeroX = ImageBamso->left() + 23;
    ImageBamso->setAutoSize(true);
    ImageBamso->setTop(state.StripTop - ImageBamso->height());
    ImageUp->copyPictureFrom(*ImagePark);
    ImageDown->copyPictureFrom(*ImageKomorka);
    ImageMouse->copyPictureFrom(*ImageMouse1);
    PopupMenu2Open->setEnabled(false);
    PopupMenu2Use->setEnabled(false);
    PopupMenu1Use->setEnabled(true);
    ImageKey->hide();
    ImageDoor->hide();
    ImageKeyScore->hide();
    ImageList->show();
    ImageListScore->hide();
    ImageKeyhole->hide();
    ImageMouse->setLeft(0);
    for (kit::Image* i : {ImageScroll, ImageScrollScore, ImageSer, ImageSerScore, ImageDrabina2, ImageDrabina,
                          ImageDrabinaScore})
        i->hide();
    ImageSer->setTop(state.PanelTop / 2);
    ImageSer->setLeft(width() - width() / 6);
    ImageCandle->hide();
    ImageCandleScore->hide();
    ImageHoney->hide();

    switch (Kind) {
    case 1: // a new game
        state.Jars = 0;
        LabelNews->setText("");
        TimerMouse->setInterval(100);
        ImageHoneyScore->hide();
        ImageHoneyScore2->hide();
        ImageHoneyScore3->hide();
        SetHints(0);
        break;
    case 2: // the first jar eaten: a quicker mouse, a quicker bear, no more hints
        state.Jars = 1;
        LabelNews->setText("I`ve got one, but I am still hungry");
        PlaySound(0);
        TimerMouse->setInterval(50);
        ImageHoneyScore->show();
        ImageHoneyScore->copyPictureFrom(*ImageHoney);
        SetHints(1);
        MenuOpcjeSpeedClick();
        break;
    case 3: // the second jar
        state.Jars = 2;
        LabelNews->setText("I`ve got two honey jars, but I am still hungry");
        PlaySound(0);
        TimerMouse->setInterval(40);
        ImageHoneyScore2->show();
        ImageHoneyScore2->copyPictureFrom(*ImageHoney);
        break;
    case 4: // the third jar: the game is won
        state.Jars = 0;
        LabelNews->setText("I`m not hungry, I have won!");
        PlaySound(0);
        ImageHoneyScore3->show();
        ImageHoneyScore3->copyPictureFrom(*ImageHoney);
        app().messageBox("congratulations", "Your`re won !!! Bamso isn`t hungry", kit::BoxIcon::Information);
        break;
    default:
        break;
    }
}

void TForm1::PlaySound(std::uint8_t Kind)
{
    if (state.SoundOn != 1)
        return;
    const std::string file = state.SoundDir + (Kind == 0 ? "oklaski.wav" : "Star.wav");
    kit::SoundDevice& player = platform().sound();
    player.close();
    // A sound that cannot be opened must not cut a level's set-up short: the
    // failure is reported once the handler has finished all its other steps.
    if (std::string error = player.open(file); !error.empty()) {
        app().deferError(std::move(error));
        return;
    }
    player.play();
}

void TForm1::SetHints(std::uint8_t Off)
{
    const bool on = Off != 1;
    MenuOpcjeHint->setChecked(on);
    for (kit::Element* e : std::initializer_list<kit::Element*>{
             ImageList, ImageDoor, ImageKey, ImageSer, ImageScroll, ImageHoney, ImageKeyhole, ImageCandle,
             ImageDrabina2, ImageMouse, ImageCandleScore, ImageSerScore, ImageDrabinaScore, ImageScrollScore,
             ImageKeyScore, ImageListScore, ButtonStart})
        e->setShowHint(on);
}

void TForm1::RefreshScore()
{
    // Byte arithmetic: the low 8 bits, read as a signed value.
    state.Score = static_cast<std::int8_t>(static_cast<std::uint8_t>(state.Jars * 11 + state.Stage));
    LabelScore->setText(std::to_string(state.Score));
}

void TForm1::ButtonStartClick()
{
    StartLevel(1);
}

void TForm1::Start2Click()
{
    StartLevel(1);
}

} // namespace bamso

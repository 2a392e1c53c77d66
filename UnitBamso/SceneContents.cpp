// After the edge rules, every step brings the scene's objects and the popup
// commands in line with the scene, the stage and whether Bamso is indoors.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

namespace {
constexpr const char* kDarkHere = "It is dark here, I can`t see anythink!";
constexpr int kDarkPauseMs = 500;
} // namespace

void TForm1::ShowSceneContents()
{
    GameState& s = state;
    const bool indoors = s.Indoors == 1;

    // The farm and the cellar.
    if (s.Scene == 3) {
        if (indoors) {
            PopupMenu2Open->setEnabled(true);
            PopupMenu1Open->setEnabled(false);
        } else {
            PopupMenu2Open->setEnabled(false);
            PopupMenu1Open->setEnabled(true);
            if (s.Stage == 6)
                PopupMenu1Use->setEnabled(true);
        }
        if (s.Stage >= 1)
            ImageDoor->show();
        ImageKeyhole->show();
        if (s.Stage == 6)
            ImageDrabina2->show();
    } else {
        ImageDoor->hide();
        ImageKeyhole->hide();
        PopupMenu2Open->setEnabled(false);
        ImageDrabina2->hide();
    }

    // The park and the chamber.
    if (s.Scene == 1) {
        if (s.Stage == 10) {
            if (indoors) {
                ImageHoney->show();
                PopupMenu2Use->setEnabled(true);
            }
        } else {
            PopupMenu2Use->setEnabled(false);
        }
        if (s.Stage == 0)
            ImageList->show();
        if (s.Stage == 2)
            PopupMenu1Use->setEnabled(true);
        if (7 < s.Stage && s.Stage < 10 && indoors)
            DarkChamber();
        PopupMenu1Open->setEnabled(false);
        if (s.Jars != 0)
            ImageHoneyScore->show();
        if (s.Jars > 1)
            ImageHoneyScore2->show();
    } else {
        for (kit::Image* i : {ImageList, ImageHoney, ImageHoneyScore, ImageHoneyScore2, ImageHoneyScore3})
            i->hide();
    }

    // The school and the corridor.
    if (s.Scene == 2 && s.Stage == 4) {
        ImageScroll->show();
        PopupMenu2Use->setEnabled(true);
    } else {
        ImageScroll->hide();
    }

    // The town and the kitchen.
    if (s.Scene == 4) {
        if (s.Stage >= 5) {
            if (s.Stage < 8)
                ImageSer->show();
            if (s.Stage == 7 && indoors)
                ImageDrabina->show();
            if (s.Stage != 6)
                PopupMenu2Use->setEnabled(true);
            if (s.Stage == 9) {
                PopupMenu1Use->setEnabled(!indoors);
                ImageCandle->setVisible(!indoors);
            }
        }
    } else {
        ImageCandle->hide();
        ImageDrabina->hide();
        if (s.Stage < 8)
            ImageSer->hide();
        else
            ImageSer->setVisible(s.Scene == 2);
    }
}

void TForm1::DarkChamber()
{
    // Nothing is shown during the pause; afterwards Bamso is back in the corridor.
    platform().sleep(kDarkPauseMs);
    ImageUp->copyPictureFrom(*ImageSchool);
    ImageDown->copyPictureFrom(*ImageKorytarz);
    state.Scene = 2;
    ImageBamso->setLeft(20);
    LabelNews->setText(kDarkHere);
    PlaySound(1);
    state.Stage = 9;
    RefreshScore();
}

} // namespace bamso

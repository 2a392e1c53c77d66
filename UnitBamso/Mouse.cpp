// The mouse guards the corridor: below stage 8 it runs and catches Bamso
// indoors; once the cheese is taken it waits beside it.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

namespace {
constexpr int kMouseStep = 8;
} // namespace

void TForm1::TimerMouseTimer()
{
    GameState& s = state;
    if (s.Scene != 2) {
        ImageMouse->hide();
        return;
    }
    if (s.MousePhase == 1) {
        ImageMouse->copyPictureFrom(*ImageMouse1);
        s.MousePhase = 0;
    } else {
        ImageMouse->copyPictureFrom(*ImageMouse2);
        s.MousePhase = 1;
    }
    ImageMouse->show();

    if (s.Stage >= 8) {
        ImageSer->show();
        ImageMouse->setLeft(width() / 3);
        ImageSer->setLeft(ImageMouse->left() + ImageMouse->width());
        ImageSer->setTop(s.PanelTop - ImageSer->height());
        return;
    }

    ImageMouse->setLeft(ImageMouse->left() + kMouseStep);
    // It wraps to minus its height (not its width), so a little of it still shows.
    if (ImageMouse->left() >= s.RightEdge)
        ImageMouse->setLeft(-ImageMouse->height());
    if (s.Indoors == 1 && ImageMouse->left() >= ImageBamso->left()) {
        StartLevel(1);
        LabelNews->setText("What a nasty mouse !");
        PlaySound(1);
    }
}

} // namespace bamso

// Every scene element is placed in proportion to the window. Integer arithmetic
// throughout: divisions truncate and a product comes after the truncation.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

void TForm1::ArrangeWindow()
{
    const int W = width();
    const int H = height();
    GameState& s = state;

    s.RightEdge = W - 40;
    ShapeStrop->setWidth(W);
    ShapeStrop->setTop((H - Panel1->height()) / 3);
    s.StripTop = ShapeStrop->top();
    s.PanelTop = Panel1->top();
    ImageKey->setTop(s.StripTop - 15);
    ImageUp->setWidth(W);
    ImageUp->setHeight(s.StripTop);
    ImageDown->setWidth(W);
    ImageDown->setTop(ShapeStrop->height() + s.StripTop);
    ImageDown->setHeight(s.PanelTop - ImageDown->top());
    ImageDoor->setTop(s.StripTop / 2);
    ImageDoor->setLeft(W / 8 * 2);
    ImageList->setTop(s.StripTop / 3 * 2);
    ImageList->setLeft(W / 5 * 4);
    ImageKeyhole->setTop(s.PanelTop / 3 * 2);
    ImageKeyhole->setLeft(W / 10 * 6);
    ImageDrabina->setHeight(s.StripTop);
    ImageDrabina->setTop(s.PanelTop - ImageDrabina->height());
    ImageDrabina->setLeft(W - W / 4);
    ImageDrabina2->setLeft(W / 3);
    ImageDrabina2->setTop(s.StripTop / 2);
    ImageScroll->setLeft(W - W / 6);
    ImageScroll->setTop(s.PanelTop - H / 4);
    ImageSer->setTop(s.PanelTop / 2);
    ImageSer->setLeft(W - W / 6);
    ImageMouse->setTop(s.PanelTop - ImageMouse->height());
    ImageCandle->setLeft(W / 10 * 3);
    ImageCandle->setTop(s.StripTop - 2 * ShapeStrop->height());
    ImageHoney->setTop(s.PanelTop / 9 * 5);
    ImageHoney->setLeft(W / 2);
    ImageHoneyScore->setTop(s.StripTop - ImageHoneyScore->height());
    ImageHoneyScore->setLeft(ImageKey->left() + ImageKey->width());
    ImageHoneyScore2->setTop(s.StripTop - ImageHoneyScore2->height());
    ImageHoneyScore2->setLeft(ImageHoneyScore->left() + ImageHoneyScore->width());
    ImageHoneyScore3->setTop(s.StripTop - ImageHoneyScore3->height());
    ImageHoneyScore3->setLeft(ImageHoneyScore2->left() + ImageHoneyScore2->width());
    // Outdoors the hero's frames differ by a pixel or two; he is stood on the
    // ground by the nominal height of 69.
    ImageBamso->setTop(s.Indoors == 1 ? s.PanelTop - ImageBamso->height() : s.StripTop - 69);
    ImageDrabina2->copyPictureFrom(*ImageDrabina);
}

void TForm1::FitHero()
{
    if (state.Indoors == 1) {
        ImageBamso->setAutoSize(false);
        ImageBamso->setStretch(true);
        ImageBamso->setHeight(105);
        ImageBamso->setWidth(69);
    } else {
        ImageBamso->setAutoSize(true);
    }
}

void TForm1::FormActivate()
{
    ArrangeWindow();
    // The panel's bottom alignment has the last word on its width.
    Panel1->setWidth(width());
    Panel1->realign(clientWidth(), clientHeight());
}

void TForm1::FormResize()
{
    ArrangeWindow();
}

} // namespace bamso

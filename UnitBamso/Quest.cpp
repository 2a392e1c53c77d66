// The quest: what "Take", "Open" and "Use" do, decided by the stage alone.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

namespace {
// EatHoney sleeps this long after writing its line, before StartLevel moves on to the next level
// and writes its own news.
constexpr int kHoneyPauseMs = 500;
} // namespace

void TForm1::PopupMenu1UseClick()
{
    DoAction();
}

void TForm1::PopupMenu2UseClick()
{
    DoAction();
}

// EnterHouse runs first and only turns stage 3 into 4, so the stage-1 test below still sees the
// stage the click began with; at stage 0 or 2 the click only refreshes the score.
void TForm1::PopupMenu1OpenClick()
{
    if (state.Stage >= 3)
        EnterHouse();
    if (state.Stage == 1) {
        state.Stage = 2;
        LabelNews->setText("It is closed, I must look for the key!");
        PlaySound(1);
    }
    RefreshScore();
}

void TForm1::PopupMenu2OpenClick()
{
    LeaveHouse();
}

// This only disables Open; ShowSceneContents enables it again at the farm.
void TForm1::PopupMenu1Popup()
{
    if (state.Scene != 3)
        PopupMenu1Open->setEnabled(false);
}

// Use is switched off before stage 5 anywhere but the corridor, and after stage 7 anywhere but the
// park; turning it on is left to ShowSceneContents.
void TForm1::PopupMenu2Popup()
{
    if (state.Stage < 5 && state.Scene != 2)
        PopupMenu2Use->setEnabled(false);
    if (state.Stage > 7 && state.Scene != 1)
        PopupMenu2Use->setEnabled(false);
}

// The order matters. Stage 10 is tested before 9, so taking the candle and eating the honey need
// two clicks. Stage 6 is tested before 5, so the too-high answer does not lead straight to the
// ladder. Stage 0 is tested first, so a level restarted by EatHoney does not read the letter in
// the same click.
void TForm1::DoAction()
{
    // Each test reads the stage anew, so it sees what an earlier routine left.
    if (state.Stage == 0)
        ReadLetter();
    if (state.Stage == 10)
        EatHoney();
    if (state.Stage == 9)
        TakeCandle();
    // This is also reached at the stage 10 just set by TakeCandle: the cheese pictures are
    // updated, and TakeCheese returns before touching the stage.
    if (state.Stage >= 7)
        TakeCheese(true);
    if (state.Stage == 6)
        TakeLadder();
    if (state.Stage == 5)
        TakeCheese(false);
    if (state.Stage == 4)
        ReadScroll();
    if (state.Stage == 2)
        TakeKey();
    RefreshScore();
}

void TForm1::ReadLetter()
{
    state.Stage = 1;
    LabelNews->setText("If you are hungry, look in the human`s house!");
    PlaySound(1);
    ImageList->hide();
    ImageListScore->copyPictureFrom(*ImageList);
    ImageListScore->show();
    PopupMenu1Use->setEnabled(false);
    // A won game leaves its three jars in the park until the next letter is read.
    if (ImageHoneyScore3->visible()) {
        ImageHoneyScore->hide();
        ImageHoneyScore2->hide();
        ImageHoneyScore3->hide();
    }
}

void TForm1::TakeKey()
{
    if (state.Scene != 1)
        return;
    ImageKey->hide();
    ImageKeyScore->show();
    ImageKeyScore->copyPictureFrom(*ImageKey);
    LabelNews->setText("With this key, it is ease to get to the human`s house");
    PlaySound(1);
    PopupMenu1Use->setEnabled(false);
    state.Stage = 3;
}

// The stage moves from 3 to 4 only on the first entry; later entries leave it as it is.
void TForm1::EnterHouse()
{
    state.Indoors = 1;
    FitHero();
    ImageBamso->setTop(state.PanelTop - ImageBamso->height());
    LabelNews->setText("A horrible place!");
    PlaySound(1);
    if (state.Stage == 3)
        state.Stage = 4;
}

void TForm1::LeaveHouse()
{
    state.Indoors = 0;
    FitHero();
    ImageBamso->setTop(state.StripTop - ImageBamso->height());
    PlaySound(1);
}

void TForm1::ReadScroll()
{
    state.Stage = 5;
    ImageScroll->hide();
    ImageScrollScore->show();
    PopupMenu2Use->setEnabled(false);
    ImageScrollScore->copyPictureFrom(*ImageScroll);
    LabelNews->setText("Mice love cheese !");
    PlaySound(1);
}

void TForm1::TakeCheese(bool Reachable)
{
    if (!Reachable) {
        LabelNews->setText("It`s too high, I can`t reach!");
        PlaySound(1);
        state.Stage = 6;
        PopupMenu2Use->setEnabled(false);
        return;
    }
    ImageSer->hide();
    ImageSerScore->show();
    ImageSerScore->copyPictureFrom(*ImageSer);
    PopupMenu2Use->setEnabled(false);
    // A stage of 9 or 10 is never lowered.
    if (state.Stage >= 9)
        return;
    state.Stage = 8;
    LabelNews->setText("The mouse should be glad!");
    PlaySound(1);
}

void TForm1::TakeLadder()
{
    ImageDrabina2->hide();
    ImageDrabinaScore->show();
    ImageDrabinaScore->copyPictureFrom(*ImageDrabina);
    PopupMenu1Use->setEnabled(false);
    LabelNews->setText("Here it is");
    PlaySound(1);
    state.Stage = 7;
}

void TForm1::TakeCandle()
{
    ImageCandle->hide();
    ImageCandleScore->show();
    ImageCandleScore->copyPictureFrom(*ImageCandle);
    state.Stage = 10;
    LabelNews->setText("Who left it?");
    PlaySound(1);
    PopupMenu1Use->setEnabled(false);
}

// Jars 0 starts level 2, Jars 1 starts level 3 and Jars 2 starts level 4, the win, where
// StartLevel sets Jars back to 0.
void TForm1::EatHoney()
{
    LabelNews->setText("Honey, I love it!");
    platform().sleep(kHoneyPauseMs);
    StartLevel(state.Jars == 2 ? 4 : state.Jars == 1 ? 3 : 2);
}

} // namespace bamso

// Program start and end, and the first game the game window sets up.

#include "support/FakePlatform.h"
#include "app/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace bamso::test {
namespace {

// Each test calls create() itself, so it can set the fake platform's fields (soundFilePresent,
// onBox, soundDevice) before the program starts.
struct Start : ::testing::Test {
    FakePlatform platform;
    Program program{platform};
};

// The onBox hook runs while the box is shown and lists the windows that exist at that moment.
// Seeing only Form1 there means the warning is raised while Form1 is created, before AboutBox and
// FormReklama exist.
TEST_F(Start, TheSoundWarningComesBeforeTheInformationWindowsAreCreated)
{
    platform.soundFilePresent = false;
    std::vector<std::string> windowsAtBox;
    platform.onBox = [&](const Box&) {
        for (kit::Form* f : program.app.forms())
            windowsAtBox.push_back(f->name());
    };
    program.create();
    ASSERT_EQ(platform.boxes.size(), 1U);
    EXPECT_EQ(platform.boxes[0].caption, "Game isn`t properly installed - Sound is OFF");
    EXPECT_EQ(platform.boxes[0].text,
              "SOUND directory with sound files must be in the same directory as Bamso.exe");
    EXPECT_EQ(platform.boxes[0].icon, kit::BoxIcon::Warning);
    EXPECT_EQ(windowsAtBox, (std::vector<std::string>{"Form1"}));
    std::vector<std::string> all;
    for (kit::Form* f : program.app.forms())
        all.push_back(f->name());
    EXPECT_EQ(all, (std::vector<std::string>{"Form1", "AboutBox", "FormReklama"}));
    // With no sound files, sound starts off and the On item is disabled, so the player cannot
    // switch it back on.
    EXPECT_EQ(program.Form1->state.SoundOn, 0);
    EXPECT_TRUE(program.Form1->MenuOpcjeSoundOff->checked());
    EXPECT_FALSE(program.Form1->MenuOpcjeSoundOn->checked());
    EXPECT_FALSE(program.Form1->MenuOpcjeSoundOn->enabled());
}

TEST_F(Start, WithTheSoundsInPlaceNothingIsSaidAndSoundIsOn)
{
    program.create();
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(program.Form1->state.SoundOn, 1);
    // The sound directory is the fake platform's install directory plus SOUND and a trailing
    // slash, so file names can be appended directly.
    EXPECT_EQ(program.Form1->state.SoundDir, "/games/bamso/SOUND/");
    EXPECT_EQ(program.app.title(), "Zovazo Bamso");
    EXPECT_EQ(program.app.helpFile(), "Bamso.hlp");
}

TEST_F(Start, TheEndClosesTheHelpViewerAndDestroysTheWindows)
{
    program.create();
    program.showMainWindow();
    program.shutDown();
    // The fake platform logs exactly one help-viewer call, made while shutting down.
    EXPECT_EQ(platform.helpLog, (std::vector<std::string>{"Bamso.hlp 2 0"}));
    EXPECT_TRUE(program.app.forms().empty());
}

// Before showMainWindow the ground line StripTop is still 0, so Bamso's top is 0 - 69 = -69. HeroX
// is his left plus 23 (416 + 23), and ImageSer's left is 638 - 106 = 532.
TEST_F(Start, TheFirstGameIsSetUpBeforeTheWindowIsArranged)
{
    program.create();
    TForm1& f = *program.Form1;
    // The layout has not run yet, so the ground lines are still 0.
    EXPECT_EQ(f.state.Scene, 1);
    EXPECT_EQ(f.state.LeftEdge, 16);
    EXPECT_EQ(f.state.HeroX, 416 + 23);
    EXPECT_EQ(f.ImageBamso->top(), -69);
    EXPECT_EQ(f.ImageSer->top(), 0);
    EXPECT_EQ(f.ImageSer->left(), 638 - 638 / 6);
    EXPECT_EQ(f.ImageUp->picture()->source, "ImagePark");
    EXPECT_EQ(f.ImageDown->picture()->source, "ImageKomorka");
    EXPECT_TRUE(f.ImageList->visible());
    EXPECT_TRUE(f.TimerMouse->enabled());
    EXPECT_EQ(f.LabelScore->text(), "0");
}

TEST_F(Start, ShowingTheGameWindowArrangesItAndActivatesIt)
{
    program.create();
    program.showMainWindow();
    TForm1& f = *program.Form1;
    // The fake platform shows the window at its described size.
    EXPECT_TRUE(f.active());
    // After showing, RightEdge is 638 - 40 = 598 and Bamso stands on the strip at 137 - 69 = 68.
    EXPECT_EQ(f.state.RightEdge, 638 - 40);
    EXPECT_EQ(f.state.StripTop, 137);
    EXPECT_EQ(f.ImageBamso->top(), 137 - 69);
}

// StartLevel(4) wins the game. The failing sound device must not stop the rest of the level setup:
// the honey trophy is still shown, nothing is played, and the error box comes after the win box.
TEST_F(Start, AFailedSoundLeavesTheLevelSetUpWholeAndIsReportedAfterwards)
{
    program.create();
    TForm1& f = *program.Form1;
    platform.soundDevice.failWith = "cannot open applause";
    program.app.dispatch([&] { f.StartLevel(4); });
    // The win box still comes, then the error box once the handler is over.
    ASSERT_EQ(platform.boxes.size(), 2U);
    EXPECT_EQ(platform.boxes[0].caption, "congratulations");
    EXPECT_EQ(platform.boxes[0].text, "Your`re won !!! Bamso isn`t hungry");
    EXPECT_EQ(platform.boxes[1].caption, "Zovazo Bamso");
    EXPECT_EQ(platform.boxes[1].text, "cannot open applause");
    EXPECT_EQ(platform.boxes[1].icon, kit::BoxIcon::Error);
    EXPECT_TRUE(f.ImageHoneyScore3->visible());
    EXPECT_EQ(f.ImageHoneyScore3->picture()->source, "ImageHoney");
    EXPECT_EQ(platform.soundDevice.plays, 0);
}

struct ScoreCase {
    int jars, stage;
    const char* shown;
};

class Score : public Start, public ::testing::WithParamInterface<ScoreCase> {};

// The score is Jars × 11 + Stage, wrapped to a signed byte. For example 12 × 11 = 132 wraps to 132
// - 256 = -124, and 11 × 11 + 7 = 128 becomes -128.
TEST_P(Score, IsJarsTimesElevenPlusStageInSignedByteArithmetic)
{
    program.create();
    TForm1& f = *program.Form1;
    // The casts match the state's signed-byte fields, so -1 stays -1.
    f.state.Jars = static_cast<std::int8_t>(GetParam().jars);
    f.state.Stage = static_cast<std::int8_t>(GetParam().stage);
    f.RefreshScore();
    EXPECT_EQ(f.LabelScore->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Score,
                         ::testing::Values(ScoreCase{0, 0, "0"}, ScoreCase{2, 10, "32"}, ScoreCase{1, 9, "20"},
                                           ScoreCase{12, 0, "-124"}, ScoreCase{-1, 0, "-11"},
                                           ScoreCase{11, 7, "-128"}),
                         [](const auto& info) {
                             // CTest names from the case itself, the same on every run.
                             const ScoreCase& c = info.param;
                             // Googletest allows only letters, digits and underscores in test
                             // names, so a minus sign is written out as "Minus".
                             return "jars" + std::string(c.jars < 0 ? "Minus" : "") + std::to_string(std::abs(c.jars)) +
                                    "Stage" + std::to_string(c.stage);
                         });

} // namespace
} // namespace bamso::test

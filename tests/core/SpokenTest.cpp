// What a listener is told of the game: where Bamso is, the score as words,
// and the About window's addresses as the links they open.

#include "support/FakePlatform.h"
#include "app/Program.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace bamso::test {
namespace {

struct Told : ::testing::Test {
    FakePlatform platform;
    Program program{platform};
    TForm1* f = nullptr;

    void SetUp() override
    {
        program.create();
        program.showMainWindow();
        f = program.Form1.get();
    }

    // Bamso past the window's edge on that side, as his last step takes him.
    void crossEdge(bool right)
    {
        f->ImageBamso->setLeft(right ? f->state.RightEdge + 5 : f->state.LeftEdge - 60);
        f->state.HeroX = f->ImageBamso->left() + 23;
        f->UpdateScene();
    }
};

// The place told is the one drawn: its outdoor picture above, its room below.
TEST_F(Told, ThePlaceNamedIsTheSceneShownWalkingRightAndBack)
{
    const std::map<std::string, std::string> word{
        {"ImagePark", "Park"},      {"ImageSchool", "School"},   {"ImageFarm", "Farm"},
        {"ImageTown", "Town"},      {"ImageKomorka", "chamber"}, {"ImageKorytarz", "corridor"},
        {"ImagePiwnica", "cellar"}, {"ImageKuchnia", "kitchen"},
    };
    auto drawn = [&] {
        return word.at(f->ImageUp->picture()->source) + ", " + word.at(f->ImageDown->picture()->source) + " below";
    };
    std::set<std::string> seen;
    EXPECT_EQ(f->placeName(), "Park, chamber below");
    for (int i = 0; i < 3; ++i) {
        crossEdge(true);
        EXPECT_EQ(f->placeName(), drawn());
        seen.insert(f->placeName());
    }
    crossEdge(false);
    EXPECT_EQ(f->placeName(), drawn());
    EXPECT_EQ(seen, (std::set<std::string>{"School, corridor below", "Farm, cellar below", "Town, kitchen below"}));
}

TEST_F(Told, InsideTheHouseTheRoomComesFirst)
{
    crossEdge(true);
    crossEdge(true);
    program.app.dispatch([&] { f->EnterHouse(); });
    EXPECT_EQ(f->placeName(), "Cellar, farm above");
    program.app.dispatch([&] { f->LeaveHouse(); });
    EXPECT_EQ(f->placeName(), "Farm, cellar below");
}

TEST_F(Told, TheScoreIsReadWithItsName)
{
    EXPECT_EQ(f->LabelScore->spokenText(), "Score 0");
    program.app.dispatch([&] { f->PopupMenu1UseClick(); });
    EXPECT_EQ(f->LabelScore->spokenText(), "Score 1");
    // The news says enough by itself.
    EXPECT_EQ(f->LabelNews->spokenText(), f->LabelNews->text());
}

// Each label of the About window a click opens an address from stands for
// the very address its click opens.
TEST_F(Told, TheAboutWindowsAddressLabelsAreTheLinksTheyOpen)
{
    int links = 0;
    for (kit::Element* e : program.AboutBox->elements()) {
        auto* label = dynamic_cast<kit::Label*>(e);
        if (!label || !label->handCursor())
            continue;
        ++links;
        platform.shellLog.clear();
        label->click();
        ASSERT_EQ(platform.shellLog.size(), 1U) << label->name();
        EXPECT_EQ(label->link(), platform.shellLog.front()) << label->name();
    }
    EXPECT_EQ(links, 2);
}

} // namespace
} // namespace bamso::test

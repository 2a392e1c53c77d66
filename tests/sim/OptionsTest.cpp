// The speed options change the time between steps by the timer's own rule: a
// new interval restarts the step clock, the same one leaves it alone.

#include "SimFixture.h"

namespace bamso::simtest {
namespace {

class Options : public SimTest {
protected:
    std::int64_t heroLeft() { return element(dump(), "Form1.ImageBamso")["left"].asInt(); }
};

TEST_F(Options, QuickWhileWalkingTimesTheNextStepFromTheChoice)
{
    quiet("start");
    const std::int64_t start = heroLeft();
    // A marker far to the left: a long walk, one 15-pixel step per tick.
    quiet(clickMarker(0) + "\nadvance 150");
    EXPECT_EQ(heroLeft(), start - 15) << "the first slow step comes a full 150 ms after the click";
    quiet("advance 50\nmenu MenuOpcjeSpeed");
    // The period restarts at the choice: nothing at 250, a step at 300.
    quiet("advance 99");
    EXPECT_EQ(heroLeft(), start - 15);
    quiet("advance 1");
    EXPECT_EQ(heroLeft(), start - 30);
    // Quick again changes nothing: the step after comes 100 ms later still.
    quiet("advance 50\nmenu MenuOpcjeSpeed\nadvance 49");
    EXPECT_EQ(heroLeft(), start - 30);
    quiet("advance 1");
    EXPECT_EQ(heroLeft(), start - 45);
    // Back to slow: a new interval again, 150 ms from the choice.
    quiet("advance 20\nmenu MenuOpcjeSlow\nadvance 149");
    EXPECT_EQ(heroLeft(), start - 45);
    quiet("advance 1");
    EXPECT_EQ(heroLeft(), start - 60);
}

TEST_F(Options, ASpeedChosenWhileStandingWaitsForTheNextWalk)
{
    quiet("start\nmenu MenuOpcjeSpeed");
    const std::int64_t start = heroLeft();
    quiet(clickMarker(0) + "\nadvance 99");
    EXPECT_EQ(heroLeft(), start);
    quiet("advance 1");
    EXPECT_EQ(heroLeft(), start - 15);
}

TEST_F(Options, BothCloseCommandsEndTheProgramWithoutAQuestion)
{
    const std::string endings[] = {"menu MenuFileKoniec1", "rclick " + screen(300, 380) + "\nchoose Koniec1"};
    for (const std::string& ending : endings) {
        Session s;
        s.quiet("start\n" + clickMarker(0) + "\nmenu MenuHelpAbout\n" + ending);
        const Json d = s.dump();
        EXPECT_TRUE(d["modal"].isNull()) << ending;
        const std::vector<Json> quits = events(d, "quit");
        ASSERT_EQ(quits.size(), 1u) << ending;
        EXPECT_FALSE(d["windows"]["Form1"]["visible"].asBool());
        EXPECT_FALSE(d["windows"]["AboutBox"]["visible"].asBool());
    }
}

} // namespace
} // namespace bamso::simtest

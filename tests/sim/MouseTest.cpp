// The mouse of the corridor: it runs and wraps, catches Bamso indoors, and
// waits beside the cheese once the cheese is taken.

#include "SimFixture.h"

namespace bamso::simtest {
namespace {

// The fixture adds nothing to the shared one. It only groups the mouse's tests under one name.
class Mouse : public SimTest {};

TEST_F(Mouse, OutsideTheCorridorItHidesAndKeepsItsPlace)
{
    for (int scene : {1, 3, 4}) {
        Session s;
        // The mouse is made visible at a known place before the ticks. Hiding it and keeping its
        // place can then both be seen in scenes 1, 3 and 4.
        s.quiet("start\nset Scene " + str(scene) + "\nset Form1.ImageMouse.left 123\nset Form1.ImageMouse.visible 1");
        const Json before = s.dump();
        s.quiet("advance 300");
        const Json d = s.dump();
        const Json& mouse = element(d, "Form1.ImageMouse");
        EXPECT_FALSE(mouse["visible"].asBool()) << scene;
        EXPECT_EQ(mouse["left"].asInt(), 123) << scene;
        EXPECT_EQ(mouse["picture"], element(before, "Form1.ImageMouse")["picture"]) << scene;
        // The phase does not advance outside the corridor, so the running pictures start again
        // from the same phase later.
        EXPECT_EQ(d["state"]["MousePhase"], before["state"]["MousePhase"]) << scene;
    }
}

TEST_F(Mouse, InTheCorridorItRunsWithTwoPicturesAndWrapsToMinusItsHeight)
{
    quiet("start\nset Scene 2");
    const Json d0 = dump();
    const std::int64_t rightEdge = d0["state"]["RightEdge"].asInt();
    const std::int64_t height = element(d0, "Form1.ImageMouse")["height"].asInt();
    std::int64_t phase = d0["state"]["MousePhase"].asInt();
    // Five steps from the wrap.
    std::int64_t left = rightEdge - 8 * 5 - 3;
    quiet("set Form1.ImageMouse.left " + str(left));
    bool wrapped = false;
    for (int tick = 0; tick < 8; ++tick) {
        quiet("advance 100");
        const Json d = dump();
        left += 8;
        if (left >= rightEdge) {
            left = -height;
            wrapped = true;
        }
        // The picture comes from the phase before the toggle: phase 1 shows ImageMouse1 and then
        // flips to 0, and any other phase shows ImageMouse2 and flips to 1.
        const std::string picture = phase == 1 ? "ImageMouse1" : "ImageMouse2";
        phase = phase == 1 ? 0 : 1;
        const Json& mouse = element(d, "Form1.ImageMouse");
        EXPECT_EQ(mouse["left"].asInt(), left) << tick;
        EXPECT_EQ(mouse["picture"].asString(), picture) << tick;
        EXPECT_TRUE(mouse["visible"].asBool()) << tick;
        EXPECT_EQ(d["state"]["MousePhase"].asInt(), phase) << tick;
        EXPECT_EQ(d["state"]["Stage"].asInt(), 0) << tick; // outdoors, never a catch
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(Mouse, IndoorsBelowStageEightItCatchesBamsoAndANewGameStarts)
{
    quiet("start");
    const std::int64_t rightEdge = dump()["state"]["RightEdge"].asInt();
    const std::int64_t height = element(dump(), "Form1.ImageMouse")["height"].asInt();
    struct Case {
        std::int64_t mouseLeft;
        std::int64_t heroLeft;
        int stage;
        bool indoors;
    };
    const Case cases[] = {
        {92, 100, 5, true},
        {91, 100, 5, true},
        {92, 100, 7, true},
        {92, 100, 4, false},
        // The wrap comes first: the catch sees the mouse at minus its height.
        {rightEdge - 8, -20, 4, true},
        {rightEdge - 8, -30, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mouse " + str(c.mouseLeft) + " hero " + str(c.heroLeft) + " stage " + str(c.stage));
        Session s;
        // StartLevel 3 gives the mouse its 40 ms interval and the jar count the uncaught cases
        // keep. The stage, scene and places are then overridden. MousePhase 1 makes the single
        // tick leave it at 0.
        s.quiet("start\ncall StartLevel 3\nset Stage " + str(c.stage) + "\nset Scene 2\nset Indoors " +
                str(c.indoors) + "\nset Form1.ImageBamso.left " + str(c.heroLeft) + "\nset Form1.ImageMouse.left " +
                str(c.mouseLeft) + "\nset MousePhase 1\nset Form1.LabelScore.text 7");
        s.dump();
        s.quiet("advance " + str(40)); // the third level's mouse
        const Json d = s.dump();
        // The expected move repeats the tick's order: the step first, then the wrap, then the
        // catch test against the hero's left. 92 becomes 100, which catches a hero at 100, while
        // 91 becomes 99, which does not.
        std::int64_t moved = c.mouseLeft + 8;
        if (moved >= rightEdge)
            moved = -height;
        // A catch needs Indoors. Every stage here is below 8, so stage 4, outdoors, escapes even
        // at the same distance.
        const bool caught = c.indoors && moved >= c.heroLeft;
        // A catch starts a new game: stage 0, scene 1, outdoors, no jars, interval 100, one sound,
        // the news text and the mouse at 0. Without a catch, everything keeps its set value and
        // the mouse keeps its move.
        EXPECT_EQ(d["state"]["Stage"].asInt(), caught ? 0 : c.stage);
        EXPECT_EQ(d["state"]["Scene"].asInt(), caught ? 1 : 2);
        EXPECT_EQ(d["state"]["Indoors"].asInt(), caught ? 0 : c.indoors);
        EXPECT_EQ(d["state"]["Jars"].asInt(), caught ? 0 : 2);
        EXPECT_EQ(element(d, "Form1.TimerMouse")["interval"].asInt(), caught ? 100 : 40);
        EXPECT_EQ(element(d, "Form1.LabelNews")["text"].asString() == "What a nasty mouse !", caught);
        EXPECT_EQ(events(d, "sound").size(), caught ? 1u : 0u);
        // The mouse's own phase and the score label are not reset.
        EXPECT_EQ(d["state"]["MousePhase"].asInt(), 0);
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), "7");
        EXPECT_EQ(element(d, "Form1.ImageMouse")["left"].asInt(), caught ? 0 : moved);
    }
}

TEST_F(Mouse, OnceTheCheeseIsTakenItWaitsBesideIt)
{
    // Stages 8 to 10 are tried both indoors and outdoors. From stage 8 on, the hero's place no
    // longer matters: he stands at left 0, yet no catch follows.
    for (int stage : {8, 9, 10})
        for (int indoors : {0, 1}) {
            SCOPED_TRACE("stage " + str(stage) + " indoors " + str(indoors));
            Session s;
            s.quiet("start\nset Stage " + str(stage) + "\nset Scene 2\nset Indoors " + str(indoors) +
                    "\nset Form1.ImageBamso.left 0");
            for (int tick = 0; tick < 3; ++tick) {
                s.quiet("advance 100");
                const Json d = s.dump();
                const Json& mouse = element(d, "Form1.ImageMouse");
                const Json& cheese = element(d, "Form1.ImageSer");
                // The mouse stays at a third of the outer width. It still swaps pictures every
                // tick, starting with ImageMouse2, and the cheese sits against its right side on
                // top of the panel.
                EXPECT_EQ(mouse["left"].asInt(), d["windows"]["Form1"]["width"].asInt() / 3);
                EXPECT_EQ(mouse["picture"].asString(), tick % 2 == 0 ? "ImageMouse2" : "ImageMouse1");
                EXPECT_TRUE(cheese["visible"].asBool());
                EXPECT_EQ(cheese["left"].asInt(), mouse["left"].asInt() + mouse["width"].asInt());
                EXPECT_EQ(cheese["top"].asInt(), d["state"]["PanelTop"].asInt() - cheese["height"].asInt());
                EXPECT_EQ(d["state"]["Stage"].asInt(), stage);
                EXPECT_EQ(d["state"]["Scene"].asInt(), 2);
            }
        }
}

} // namespace
} // namespace bamso::simtest

// The proportional layout and walking: the worked examples, the scene changes
// at both edges, the key and mouse rules, and the walking animation.

#include "SimFixture.h"

#include <utility>

namespace bamso::simtest {
namespace {

// Adds one reader to the shared fixture: get looks up an element of Form1 in a dump by its short
// name and returns one of its integer properties.
class LayoutWalk : public SimTest {
protected:
    std::int64_t get(const Json& d, const std::string& element, const char* prop)
    {
        return simtest::element(d, "Form1." + element)[prop].asInt();
    }
};

// One expected figure. When prop is null, element names a value in the dump's state section rather
// than an element of Form1. expectArranged and the worked cases both read it that way.
struct Placed {
    std::string element;
    const char* prop;
    std::int64_t value;
};

// The layout's rules for an outer size W x H, reading the current sizes of the
// elements it stacks from the dump.
std::vector<Placed> arrangedFor(const Json& d)
{
    // W and H are the window's outer size, not its client size. The strip is placed from the outer
    // height, while the panel top comes from the client height.
    const std::int64_t W = d["windows"]["Form1"]["width"].asInt();
    const std::int64_t H = d["windows"]["Form1"]["height"].asInt();
    auto size = [&](const char* name, const char* prop) { return element(d, std::string("Form1.") + name)[prop].asInt(); };
    const std::int64_t panelHeight = size("Panel1", "height");
    // The panel sits at the bottom of the client area, so its top is the client height less its
    // own height. The 638 x 453 worked case gives 368.
    const std::int64_t panelTop = d["windows"]["Form1"]["clientHeight"].asInt() - panelHeight;
    const std::int64_t strop = size("ShapeStrop", "height");
    // Integer division truncates, and so does every rule below. It works left to right, so W / 8 *
    // 2 is not W / 4: for W 638 it gives 79 * 2 = 158, not 159.
    const std::int64_t stripTop = (H - panelHeight) / 3;
    // The three honey jars form a row that starts at the key's right edge. Each jar starts where
    // the one before it ends, so a change in one jar's width moves every jar after it.
    const std::int64_t keyRight = size("ImageKey", "left") + size("ImageKey", "width");
    const std::int64_t jar2 = keyRight + size("ImageHoneyScore", "width");
    const std::int64_t jar3 = jar2 + size("ImageHoneyScore2", "width");
    // Each rule is read back from the same dump, so the check holds for any work area. For W 638:
    // W / 5 * 4 = 508 for ImageList and W / 10 * 6 = 378 for ImageKeyhole. ImageDown fills the
    // space from the strip's bottom to the panel: 368 - 154 = 214.
    return {
        {"RightEdge", nullptr, W - 40},
        {"StripTop", nullptr, stripTop},
        {"PanelTop", nullptr, panelTop},
        {"ShapeStrop", "width", W},
        {"ShapeStrop", "top", stripTop},
        {"ImageKey", "top", stripTop - 15},
        {"ImageUp", "width", W},
        {"ImageUp", "height", stripTop},
        {"ImageDown", "width", W},
        {"ImageDown", "top", strop + stripTop},
        {"ImageDown", "height", panelTop - (strop + stripTop)},
        {"ImageDoor", "top", stripTop / 2},
        {"ImageDoor", "left", W / 8 * 2},
        {"ImageList", "top", stripTop / 3 * 2},
        {"ImageList", "left", W / 5 * 4},
        {"ImageKeyhole", "top", panelTop / 3 * 2},
        {"ImageKeyhole", "left", W / 10 * 6},
        {"ImageDrabina", "height", stripTop},
        {"ImageDrabina", "top", panelTop - stripTop},
        {"ImageDrabina", "left", W - W / 4},
        {"ImageDrabina2", "left", W / 3},
        {"ImageDrabina2", "top", stripTop / 2},
        {"ImageScroll", "left", W - W / 6},
        {"ImageScroll", "top", panelTop - H / 4},
        {"ImageSer", "top", panelTop / 2},
        {"ImageSer", "left", W - W / 6},
        {"ImageMouse", "top", panelTop - size("ImageMouse", "height")},
        {"ImageCandle", "left", W / 10 * 3},
        {"ImageCandle", "top", stripTop - 2 * strop},
        {"ImageHoney", "top", panelTop / 9 * 5},
        {"ImageHoney", "left", W / 2},
        {"ImageHoneyScore", "top", stripTop - size("ImageHoneyScore", "height")},
        {"ImageHoneyScore", "left", keyRight},
        {"ImageHoneyScore2", "top", stripTop - size("ImageHoneyScore2", "height")},
        {"ImageHoneyScore2", "left", jar2},
        {"ImageHoneyScore3", "top", stripTop - size("ImageHoneyScore3", "height")},
        {"ImageHoneyScore3", "left", jar3},
        {"ImageBamso", "top", stripTop - 69},
    };
}

// Checks every rule from arrangedFor against one dump. It also checks that the second ladder shows
// the first ladder's picture.
void expectArranged(const Json& d)
{
    for (const Placed& p : arrangedFor(d)) {
        // A null prop means a state value, such as RightEdge, StripTop or PanelTop, which have no
        // element of their own.
        const std::int64_t actual =
            p.prop ? element(d, "Form1." + p.element)[p.prop].asInt() : d["state"][p.element].asInt();
        EXPECT_EQ(actual, p.value) << p.element << " " << (p.prop ? p.prop : "");
    }
    EXPECT_EQ(element(d, "Form1.ImageDrabina2")["picture"].asString(), "ImageDrabina");
}

// Each case lays out a fresh session in its own work area. It checks the general rules first, then
// fixed figures. The fixed figures catch a formula that arrangedFor and the program get wrong in
// the same way.
TEST_F(LayoutWalk, TheWorkedLayoutsFollowTheWindowsSize)
{
    struct Case {
        const char* area;
        std::vector<Placed> worked; // the worked examples' own figures
    };
    const Case cases[] = {
        {"0 0 638 453",
         {{"RightEdge", nullptr, 598}, {"StripTop", nullptr, 137}, {"PanelTop", nullptr, 368},
          {"ImageDown", "top", 154}, {"ImageDown", "height", 214}, {"ImageDoor", "left", 158},
          {"ImageList", "left", 508}, {"ImageKeyhole", "left", 378}, {"ImageKeyhole", "top", 244},
          {"ImageDrabina", "top", 231}, {"ImageScroll", "top", 255}, {"ImageMouse", "top", 343},
          {"ImageCandle", "top", 103}, {"ImageHoney", "top", 200}, {"ImageHoneyScore3", "left", 153},
          {"ImageBamso", "top", 68}}},
        {"0 0 800 572",
         {{"RightEdge", nullptr, 760}, {"StripTop", nullptr, 177}, {"ImageDown", "top", 194},
          {"ImageDown", "height", 293}, {"ImageDoor", "left", 200}, {"ImageList", "left", 640},
          {"ImageScroll", "top", 344}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        Session s;
        // The work area is given before start, so the first layout already uses that size.
        s.quiet(std::string("workarea ") + c.area + "\nstart");
        const Json d = s.dump();
        expectArranged(d);
        for (const Placed& p : c.worked) {
            const std::int64_t actual =
                p.prop ? element(d, "Form1." + p.element)[p.prop].asInt() : d["state"][p.element].asInt();
            EXPECT_EQ(actual, p.value) << p.element << " " << (p.prop ? p.prop : "");
        }
    }
}

TEST_F(LayoutWalk, AChangedWorkAreaReplacesTheWindowAndResizeRearrangesItWithoutShowingOrHiding)
{
    // The visibilities and RightEdge are set to values the layout would not choose. A later dump
    // can then show whether a resize ran, and whether it showed or hid anything.
    quiet("start\nset Form1.ImageDoor.visible 1\nset Form1.ImageList.visible 0\nset RightEdge 5");
    const Json before = dump();
    // The same size elsewhere: the window moves, no resize handler runs.
    quiet("workarea 30 40 638 453");
    Json d = dump();
    // The window takes the new work area's place and size as its outer geometry. RightEdge stays
    // 5, which proves no layout ran.
    EXPECT_EQ(geometry(d, "Form1"), (std::vector<std::int64_t>{30, 40, 638, 453}));
    EXPECT_EQ(d["state"]["RightEdge"].asInt(), 5);
    // A different size makes the layout run. RightEdge and every rule are recomputed, and the
    // panel again spans the whole client width.
    quiet("workarea 10 20 800 572");
    d = dump();
    EXPECT_EQ(geometry(d, "Form1"), (std::vector<std::int64_t>{10, 20, 800, 572}));
    expectArranged(d);
    EXPECT_EQ(element(d, "Form1.Panel1")["width"].asInt(), d["windows"]["Form1"]["clientWidth"].asInt());
    // Every element keeps the visibility it had before either change, including the two set by
    // hand above.
    for (const auto& [key, e] : before["elements"].members())
        EXPECT_EQ(d["elements"][key]["visible"], e["visible"]) << key;
}

TEST_F(LayoutWalk, IndoorsTheHeroStandsOnThePanelAndOutdoorsHeShrinksToHisPicture)
{
    quiet("start");
    const Json outdoors = dump();
    // EnterHouse alone is not enough to place the hero. ArrangeWindow is called after it so that
    // the indoor size and the panel-based top apply.
    quiet("set Stage 3\ncall EnterHouse\ncall ArrangeWindow");
    Json d = dump();
    const Json& hero = element(d, "Form1.ImageBamso");
    // Indoors the hero has a fixed, stretched 69 x 105 size with autoSize off. Standing on the
    // panel then puts his top at PanelTop - 105, which is 263 here.
    EXPECT_EQ(hero["height"].asInt(), 105);
    EXPECT_EQ(hero["width"].asInt(), 69);
    EXPECT_FALSE(hero["autoSize"].asBool());
    EXPECT_TRUE(hero["stretch"].asBool());
    EXPECT_EQ(hero["top"].asInt(), d["state"]["PanelTop"].asInt() - 105);
    EXPECT_EQ(hero["top"].asInt(), 263);
    // Leaving restores the outdoor picture and size that the first dump recorded. The hero then
    // stands on the strip instead of the panel.
    quiet("call LeaveHouse");
    d = dump();
    const Json& back = element(d, "Form1.ImageBamso");
    EXPECT_EQ(back["picture"], element(outdoors, "Form1.ImageBamso")["picture"]);
    EXPECT_EQ(back["width"], element(outdoors, "Form1.ImageBamso")["width"]);
    EXPECT_EQ(back["height"], element(outdoors, "Form1.ImageBamso")["height"]);
    EXPECT_TRUE(back["stretch"].asBool());
    EXPECT_EQ(back["top"].asInt(), d["state"]["StripTop"].asInt() - back["height"].asInt());
}

// ---- Walking -------------------------------------------------------------------

struct Position {
    std::int64_t scene;
    std::int64_t left;
    // The defaulted comparison lets EXPECT_EQ compare whole step lists and end positions. The
    // stream operator below gives those failures readable text.
    friend bool operator==(const Position&, const Position&) = default;
};

std::ostream& operator<<(std::ostream& os, const Position& p)
{
    return os << "(scene " << p.scene << ", left " << p.left << ")";
}

struct Walk {
    std::vector<Position> steps; // the first ones, one by one
    Position end;
    std::string picture; // the standing picture; empty if he never arrived
};

// A position is the scene from the state together with the hero image's left edge. These are the
// two values a walk across scenes changes.
Position positionIn(const Json& d)
{
    return {d["state"]["Scene"].asInt(), element(d, "Form1.ImageBamso")["left"].asInt()};
}

// Sets the hero down and walks him to the marker: the first `watched` steps one
// at a time, then on until he arrives (or a time limit).
Walk walk(Session& s, int scene, int left, int marker, std::size_t watched = 4)
{
    // HeroX is kept 23 to the right of the image's left, the same offset the other tests use. For
    // example, left 77 gives HeroX 100. The step rule reads HeroX, so the two must agree before
    // the click.
    s.quiet("set Scene " + str(scene) + "\nset Form1.ImageBamso.left " + str(left) + "\nset HeroX " + str(left + 23));
    s.quiet(s.clickMarker(marker));
    Walk w;
    // The loop runs at most 100 rounds, which bounds a walk that never ends. The first `watched`
    // rounds last 150 ms, one slow step each, so every early step is recorded. Later rounds of
    // 1500 ms only track the end.
    for (int i = 0; i < 100; ++i) {
        s.quiet(w.steps.size() < watched ? "advance 150" : "advance 1500");
        const Json d = s.dump();
        if (w.steps.size() < watched)
            w.steps.push_back(positionIn(d));
        w.end = positionIn(d);
        // Arrival is read from TimerMove turning off. The picture at that moment is the standing
        // picture the cases compare.
        if (!element(d, "Form1.TimerMove")["enabled"].asBool()) {
            w.picture = element(d, "Form1.ImageBamso")["picture"].asString();
            break;
        }
    }
    return w;
}

TEST_F(LayoutWalk, EveryClickMakesAStepAndTheArrivalWindowDecidesTheStop)
{
    // HeroX 100, standing at left 77.
    struct Case {
        int marker;
        std::vector<std::int64_t> lefts;
        const char* picture;
    };
    // All four walks end after one or two 15-pixel steps. The picture that follows tells
    // ImageBamso0 from ImageBamso12, depending on where the marker falls.
    const Case cases[] = {
        {104, {62}, "ImageBamso0"},
        {105, {92}, "ImageBamso12"},
        {95, {62, 77}, "ImageBamso12"},
        {120, {92, 107}, "ImageBamso12"},
    };
    for (const Case& c : cases) {
        Session s;
        s.quiet("start");
        // Watching 10 steps records every step these short walks take, so lefts holds the whole
        // walk.
        const Walk w = walk(s, 1, 77, c.marker, 10);
        std::vector<std::int64_t> lefts;
        for (const Position& p : w.steps)
            lefts.push_back(p.left);
        EXPECT_EQ(lefts, c.lefts) << c.marker;
        EXPECT_EQ(w.picture, c.picture) << c.marker;
    }
}

TEST_F(LayoutWalk, ScenesChangeAtTheEdgesAndTheOldHeroXStillDecidesTheNextStep)
{
    // A window 640 wide: RightEdge 600.
    struct Case {
        int scene, left, marker;
        std::vector<Position> firstSteps;
        Position end;
        const char* picture;
    };
    // After a crossing, the image is reset to left 20 while HeroX keeps its old value. That is why
    // the second case crosses again and ends in scene 3. Scene 1 has no scene to its left: the
    // last case walks on to left -45 without changing scene.
    const Case cases[] = {
        {1, 560, 623, {{1, 575}, {2, 20}}, {2, 35}, "ImageBamso12"},
        {1, 563, 628, {{2, 20}, {2, 35}}, {3, 35}, "ImageBamso12"},
        {2, 40, 10, {{2, 25}, {2, 10}, {2, -5}, {1, 560}}, {1, 575}, "ImageBamso12"},
        {2, 40, 0, {{2, 25}, {2, 10}, {2, -5}, {1, 560}}, {1, 545}, "ImageBamso0"},
        {1, 60, -5, {}, {1, -45}, "ImageBamso0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from scene " + str(c.scene) + " left " + str(c.left) + " to marker " + str(c.marker));
        Session s;
        s.quiet("workarea 0 0 640 453\nstart");
        // RightEdge follows the layout rule W - 40, so a 640-wide work area gives 600.
        ASSERT_EQ(s.dump()["state"]["RightEdge"].asInt(), 600);
        // Only the listed first steps are watched one by one. The end is read after the longer
        // rounds.
        const Walk w = walk(s, c.scene, c.left, c.marker, c.firstSteps.size());
        EXPECT_EQ(w.steps, c.firstSteps);
        EXPECT_EQ(w.end, c.end);
        EXPECT_EQ(w.picture, c.picture);
    }
}

TEST_F(LayoutWalk, BeyondTheLastSceneHeWalksOnPastTheEdge)
{
    quiet("start");
    const std::int64_t rightEdge = dump()["state"]["RightEdge"].asInt();
    // Scene 4 has no scene beyond it. The marker lies 28 past the edge, so arriving means HeroX
    // has passed RightEdge while the scene stays 4.
    const Walk w = walk(*this, 4, static_cast<int>(rightEdge) - 60, static_cast<int>(rightEdge) + 28);
    ASSERT_FALSE(w.picture.empty());
    EXPECT_EQ(w.end.scene, 4);
    EXPECT_GT(w.end.left + 23, rightEdge);
}

TEST_F(LayoutWalk, BackInTheParkAtStageTwoTheKeyAppears)
{
    for (int stage = 0; stage <= 10; ++stage) {
        Session s;
        // Each stage gets a fresh session, so only the stage differs between runs.
        s.quiet("start\nset Stage " + str(stage));
        // Four steps left from left 40 cross the left edge.
        s.quiet("set Scene 2\nset Form1.ImageBamso.left 40\nset HeroX 63\n" + s.clickMarker(0) + "\nadvance 600");
        const Json d = s.dump();
        ASSERT_EQ(d["state"]["Scene"].asInt(), 1) << stage;
        // The key is shown on return to scene 1 only at stage 2. Every other stage from 0 to 10
        // leaves it hidden.
        EXPECT_EQ(element(d, "Form1.ImageKey")["visible"].asBool(), stage == 2) << stage;
    }
}

TEST_F(LayoutWalk, ComingBackFromTheFarmPutsTheMouseAtTheCorridorsStart)
{
    struct Case {
        int scene, left, marker;
        bool mouseReset;
    };
    // Entering scene 2 from scene 3 sets the mouse's left to 0. Entering from scene 1 leaves the
    // 100 set below.
    const Case cases[] = {{3, 40, 0, true}, {1, 575, 626, false}};
    for (const Case& c : cases) {
        Session s;
        // TimerMouse is off so the mouse cannot move by itself. A left other than 100 can then
        // only come from the scene change.
        s.quiet("start\nset Form1.TimerMouse.enabled 0\nset Form1.ImageMouse.left 100");
        s.quiet("set Scene " + str(c.scene) + "\nset Form1.ImageBamso.left " + str(c.left) + "\nset HeroX " +
                str(c.left + 23) + "\n" + s.clickMarker(c.marker));
        Json d;
        // Up to ten 150 ms steps are taken, stopping once scene 2 is reached. A failed crossing
        // shows up in the assert below.
        for (int i = 0; i < 10 && d["state"]["Scene"].asInt() != 2; ++i) {
            s.quiet("advance 150");
            d = s.dump();
        }
        ASSERT_EQ(d["state"]["Scene"].asInt(), 2) << c.scene;
        EXPECT_EQ(element(d, "Form1.ImageMouse")["left"].asInt(), c.mouseReset ? 0 : 100) << c.scene;
    }
}

TEST_F(LayoutWalk, TheWalkingFramesFollowTheDirectionAndThePhaseCarriesOver)
{
    quiet("start");
    const Json d0 = dump();
    const std::int64_t heroX = d0["state"]["HeroX"].asInt();
    // Going left: steps every 150 ms from the click at 0, frames every 200 ms
    // from the first step. A marker just inside the fourth step's window stops
    // him after two frames.
    const std::int64_t marker = heroX - 3 * 15 - 4;
    // By 349 ms the steps at 150 and 300 have moved him 30 to the left. The first frame is due
    // only at 350, 200 ms after the first step, so the picture has not changed yet.
    quiet(clickMarker(static_cast<int>(marker)) + "\nadvance 349");
    EXPECT_EQ(get(dump(), "ImageBamso", "left"), get(d0, "ImageBamso", "left") - 30);
    EXPECT_EQ(element(dump(), "Form1.ImageBamso")["picture"], element(d0, "Form1.ImageBamso")["picture"]);
    quiet("advance 1");
    Json d = dump();
    EXPECT_EQ(element(d, "Form1.ImageBamso")["picture"].asString(), "ImageBamso1");
    EXPECT_EQ(d["state"]["WalkPhase"].asInt(), 1);
    quiet("advance 200");
    EXPECT_EQ(element(dump(), "Form1.ImageBamso")["picture"].asString(), "ImageBamso2");
    quiet("advance 50"); // the fourth step arrives at 600
    d = dump();
    // Arrival stops both the step timer and the frame timer. The standing picture is shown, yet
    // WalkPhase keeps 2, and the next walk starts from that phase.
    EXPECT_FALSE(element(d, "Form1.TimerMove")["enabled"].asBool());
    EXPECT_FALSE(element(d, "Form1.TimerFazy")["enabled"].asBool());
    EXPECT_EQ(element(d, "Form1.ImageBamso")["picture"].asString(), "ImageBamso0");
    EXPECT_EQ(d["state"]["WalkPhase"].asInt(), 2);

    // A long walk right goes on from phase 2 through the right-hand frames, round and round.
    quiet(clickMarker(626) + "\nadvance 350");
    for (int frame = 0; frame < 8; ++frame) {
        d = dump();
        ASSERT_TRUE(element(d, "Form1.TimerMove")["enabled"].asBool());
        // The right-hand frames are 7 plus the phase modulo 6, starting from the carried phase 2.
        // Frame 0 is ImageBamso9, frame 3 is ImageBamso12, and frame 4 wraps to ImageBamso7.
        EXPECT_EQ(element(d, "Form1.ImageBamso")["picture"].asString(), "ImageBamso" + str(7 + (2 + frame) % 6))
            << frame;
        quiet("advance 200");
    }
}

TEST_F(LayoutWalk, AnOddWalkPhaseShowsNoFrameAndStillMovesOnByPascalsMod)
{
    quiet("start");
    // Every phase here lies outside the 0 to 5 frame range. The values include the ends of the
    // signed 8-bit field.
    for (int phase : {-3, -1, -128, 6, 7, 127}) {
        quiet("set WalkPhase " + str(phase));
        const Json before = dump();
        quiet("call TimerFazyTimer");
        const Json d = dump();
        // The cast mirrors the field's signed 8-bit width. The modulo keeps the sign of a negative
        // phase: -128 becomes -127 % 6 = -1, and -1 becomes 0.
        const auto cut = static_cast<std::int8_t>(phase);
        EXPECT_EQ(d["state"]["WalkPhase"].asInt(), static_cast<std::int8_t>((cut + 1) % 6)) << phase;
        // No frame is shown for an odd phase, so the picture stays as it was before the tick.
        EXPECT_EQ(element(d, "Form1.ImageBamso")["picture"], element(before, "Form1.ImageBamso")["picture"]) << phase;
    }
    quiet("set WalkPhase -3\ncall TimerFazyTimer");
    EXPECT_EQ(dump()["state"]["WalkPhase"].asInt(), -2);
}

} // namespace
} // namespace bamso::simtest

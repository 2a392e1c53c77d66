// What every pass of the scene update shows, hides, enables and disables, and
// the dark chamber.

#include "SimFixture.h"

#include <functional>

namespace bamso::simtest {
namespace {

// Fixture with nothing of its own. Each test gets a fresh fixture, and with it a fresh inherited
// Session, which the quiet and dump calls below drive.
class SceneContents : public SimTest {};

// One row of the pass's summary: when the element is shown (or the item
// enabled), when hidden (disabled); otherwise it is left as it was.
struct Row {
    // Element path as the dump lists it under "elements". It is also written verbatim after "set "
    // to force the starting value before each pass.
    const char* key;
    // Property that is both preset and checked: "visible" for pictures and "enabled" for popup
    // items in this table.
    const char* prop;
    // Predicate over scene, stage, the indoors flag and the jar count. When it holds, the pass
    // must leave the property true. The test asserts that on and off never hold together for any
    // combination it tries.
    std::function<bool(int scene, int stage, bool in, int jars)> on;
    std::function<bool(int scene, int stage, bool in, int jars)> off;
};

// Built once, as a function-local static, so the preset loop and the check loop walk the same rows
// in the same order. Example for ImageSer: scene 1, stage 9 fails on (scene is neither 4 nor 2)
// and meets off's second clause (scene 1 with stage >= 8), so it is hidden. Scene 4, stage 8 meets
// neither, so it keeps its prior value.
const std::vector<Row>& rows()
{
    // ImageHoneyScore3's on predicate is constant false, so no pass shows it. Outside scene 1 it
    // is hidden, and in scene 1 it keeps whatever it had.
    static const std::vector<Row> table = {
        {"Form1.ImageDoor", "visible", [](int s, int st, bool, int) { return s == 3 && st >= 1; },
         [](int s, int, bool, int) { return s != 3; }},
        {"Form1.ImageKeyhole", "visible", [](int s, int, bool, int) { return s == 3; },
         [](int s, int, bool, int) { return s != 3; }},
        {"Form1.ImageDrabina2", "visible", [](int s, int st, bool, int) { return s == 3 && st == 6; },
         [](int s, int, bool, int) { return s != 3; }},
        {"Form1.ImageList", "visible", [](int s, int st, bool, int) { return s == 1 && st == 0; },
         [](int s, int, bool, int) { return s != 1; }},
        {"Form1.ImageHoney", "visible", [](int s, int st, bool in, int) { return s == 1 && st == 10 && in; },
         [](int s, int, bool, int) { return s != 1; }},
        {"Form1.ImageHoneyScore", "visible", [](int s, int, bool, int j) { return s == 1 && j != 0; },
         [](int s, int, bool, int) { return s != 1; }},
        {"Form1.ImageHoneyScore2", "visible", [](int s, int, bool, int j) { return s == 1 && j > 1; },
         [](int s, int, bool, int) { return s != 1; }},
        {"Form1.ImageHoneyScore3", "visible", [](int, int, bool, int) { return false; },
         [](int s, int, bool, int) { return s != 1; }},
        {"Form1.ImageScroll", "visible", [](int s, int st, bool, int) { return s == 2 && st == 4; },
         [](int s, int st, bool, int) { return !(s == 2 && st == 4); }},
        {"Form1.ImageSer", "visible",
         [](int s, int st, bool, int) { return (s == 4 && st >= 5 && st <= 7) || (s == 2 && st >= 8); },
         [](int s, int st, bool, int) { return (s != 4 && st < 8) || ((s == 1 || s == 3) && st >= 8); }},
        {"Form1.ImageDrabina", "visible", [](int s, int st, bool in, int) { return s == 4 && st == 7 && in; },
         [](int s, int, bool, int) { return s != 4; }},
        {"Form1.ImageCandle", "visible", [](int s, int st, bool in, int) { return s == 4 && st == 9 && !in; },
         [](int s, int st, bool in, int) { return s != 4 || (st == 9 && in); }},
        {"Form1.PopupMenu2Open", "enabled", [](int s, int, bool in, int) { return s == 3 && in; },
         [](int s, int, bool in, int) { return !(s == 3 && in); }},
        {"Form1.PopupMenu1Open", "enabled", [](int s, int, bool in, int) { return s == 3 && !in; },
         [](int s, int, bool in, int) { return (s == 3 && in) || s == 1; }},
        {"Form1.PopupMenu1Use", "enabled",
         [](int s, int st, bool in, int) {
             // Its off rule only fires at scene 4, indoors, stage 9. So, for example, scene 2
             // stage 3 matches neither rule and leaves the item as it was.
             return (s == 3 && !in && st == 6) || (s == 1 && st == 2) || (s == 4 && !in && st == 9);
         },
         [](int s, int st, bool in, int) { return s == 4 && in && st == 9; }},
        {"Form1.PopupMenu2Use", "enabled",
         [](int s, int st, bool in, int) {
             // Scene 4 enables it from stage 5 on, except at stage 6. Disabling happens only in
             // scene 1 away from stage 10, so scene 3 at any stage keeps its previous state.
             return (s == 1 && in && st == 10) || (s == 2 && st == 4) || (s == 4 && st >= 5 && st != 6);
         },
         [](int s, int st, bool, int) { return s == 1 && st != 10; }},
    };
    return table;
}

// Sweeps scenes 1–4, stages 0–10 and both indoors values, with jars 0–2 only in scene 1. Each
// combination runs twice, once with every row preset to false and once to true. This tells a row
// the pass leaves alone apart from one it sets explicitly.
TEST_F(SceneContents, EachPassShowsHidesOrLeavesEveryObjectAndCommand)
{
    // The game is started once. Each combination then sets Scene, Stage, Indoors, Jars and every
    // row's property itself before calling UpdateScene.
    quiet("start");
    for (int scene = 1; scene <= 4; ++scene)
        for (int stage = 0; stage <= 10; ++stage)
            for (bool in : {false, true})
                for (int jars = 0; jars <= (scene == 1 ? 2 : 0); ++jars) {
                    // Stages 8 and 9 in the chamber are the dark chamber's event.
                    if (scene == 1 && in && (stage == 8 || stage == 9))
                        continue;
                    for (bool before : {false, true}) {
                        // Names the combination in any failure below, for example "scene 1 stage
                        // 10 indoors jars 2 all off before".
                        SCOPED_TRACE("scene " + str(scene) + " stage " + str(stage) + (in ? " indoors" : " outdoors") +
                                     " jars " + str(jars) + (before ? " all on before" : " all off before"));
                        // str takes an int64, so the bool flag prints as 0 or 1.
                        std::string lines = "set Scene " + str(scene) + "\nset Stage " + str(stage) +
                                            "\nset Indoors " + str(in) + "\nset Jars " + str(jars);
                        for (const Row& r : rows())
                            lines += std::string("\nset ") + r.key + "." + r.prop + " " + str(before);
                        // quiet also fails the test if UpdateScene prints anything at all.
                        quiet(lines + "\ncall UpdateScene");
                        const Json d = dump();
                        for (const Row& r : rows()) {
                            const bool on = r.on(scene, stage, in, jars);
                            const bool off = r.off(scene, stage, in, jars);
                            // ASSERT ends the whole test at the first row whose rules contradict
                            // each other, since the expected value would be ambiguous.
                            ASSERT_FALSE(on && off) << r.key;
                            // Example: PopupMenu2Use at scene 3 matches neither rule, so it must
                            // keep "before". ImageCandle at scene 4, stage 9 indoors matches only
                            // off and is hidden whatever it was.
                            const bool expected = on ? true : off ? false : before;
                            EXPECT_EQ(element(d, r.key)[r.prop].asBool(), expected) << r.key;
                        }
                        // The pass must not change scene or stage. The dark-chamber combinations
                        // that do are skipped above.
                        EXPECT_EQ(d["state"]["Scene"].asInt(), scene);
                        EXPECT_EQ(d["state"]["Stage"].asInt(), stage);
                    }
                }
}

// Steps Bamso left out of the corridor (scene 2) at stages 8 and 9 with each jar count. Instead of
// entering the chamber, the event plays: a 500 ms pause, Star.wav, stage set to 9, indoors set,
// and Bamso placed back in the corridor.
TEST_F(SceneContents, TheDarkChamberThrowsBamsoBackIntoTheCorridor)
{
    for (int stage : {8, 9})
        for (int jars : {0, 1, 2}) {
            SCOPED_TRACE("stage " + str(stage) + " jars " + str(jars));
            // A new Session per case, since every case moves the game's state and clock.
            Session s;
            // One step left from left 0 takes HeroX below the left edge: from the corridor into the chamber.
            s.quiet("start\nset Stage 3\ncall EnterHouse\nset Stage " + str(stage) + "\nset Jars " + str(jars) +
                    "\nset Scene 2\nset Form1.ImageBamso.left 0\nset HeroX 23\nset GoingLeft 1");
            // The animation must not tick after the pause: only the event's own changes show.
            s.quiet("set Form1.TimerFazy.interval 0");
            const Json before = s.dump();
            // t is the driver's clock. The step must advance it by exactly the event's 500 sleep
            // and nothing more.
            const std::int64_t t0 = before["t"].asInt();
            s.quiet("call StepHero");
            Json d = s.dump();
            EXPECT_EQ(d["t"].asInt(), t0 + 500);
            // Compared as exact JSON text, so the sleep must come before the sound and no other
            // event may appear.
            EXPECT_EQ(d["events"].dump(), R"([{"sleep": 500}, {"sound": "Star.wav"}])");
            EXPECT_EQ(d["state"]["Scene"].asInt(), 2);
            EXPECT_EQ(d["state"]["Stage"].asInt(), 9);
            EXPECT_EQ(d["state"]["Indoors"].asInt(), 1);
            // Score is jars * 11 + stage, with stage now 9. For example, two jars give 31, whether
            // the step began at stage 8 or 9.
            EXPECT_EQ(d["state"]["Score"].asInt(), jars * 11 + 9);
            EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), str(jars * 11 + 9));
            EXPECT_EQ(element(d, "Form1.LabelNews")["text"].asString(), "It is dark here, I can`t see anythink!");
            EXPECT_EQ(element(d, "Form1.ImageUp")["picture"].asString(), "ImageSchool");
            EXPECT_EQ(element(d, "Form1.ImageDown")["picture"].asString(), "ImageKorytarz");
            // Left becomes 20, not the 0 it started at, so the hero is placed back inside the
            // corridor.
            EXPECT_EQ(element(d, "Form1.ImageBamso")["left"].asInt(), 20);
            // He keeps his top and picture.
            EXPECT_EQ(element(d, "Form1.ImageBamso")["top"], element(before, "Form1.ImageBamso")["top"]);
            EXPECT_EQ(element(d, "Form1.ImageBamso")["picture"], element(before, "Form1.ImageBamso")["picture"]);
            // The rest of the pass runs for the corridor, with the chamber's jar rule already done.
            EXPECT_TRUE(element(d, "Form1.ImageSer")["visible"].asBool());
            EXPECT_FALSE(element(d, "Form1.PopupMenu1Open")["enabled"].asBool());
            EXPECT_EQ(element(d, "Form1.ImageHoneyScore")["visible"].asBool(), jars >= 1);
            EXPECT_EQ(element(d, "Form1.ImageHoneyScore2")["visible"].asBool(), jars >= 2);
            // The next step in the corridor hides them.
            s.quiet("call StepHero");
            d = s.dump();
            EXPECT_FALSE(element(d, "Form1.ImageHoneyScore")["visible"].asBool());
            EXPECT_EQ(d["state"]["Scene"].asInt(), 2);
        }
}

// A Star.wav that cannot open must not stop the move. Bamso still stays in scene 2 at left 20, and
// the failure shows as a modal and one soundError event.
TEST_F(SceneContents, AChimeThatCannotOpenStillLeavesBamsoInTheCorridor)
{
    quiet("soundfile Star.wav broken\nstart\nset Stage 8\nset Scene 2\nset Indoors 1\n"
          "set Form1.ImageBamso.left 0\nset HeroX 23\nset GoingLeft 1\ncall StepHero");
    const Json d = dump();
    EXPECT_EQ(d["state"]["Scene"].asInt(), 2);
    EXPECT_EQ(element(d, "Form1.ImageBamso")["left"].asInt(), 20);
    // The path is the sound directory followed by the file name.
    EXPECT_EQ(d["modal"]["text"].asString(), "cannot open /opt/bamso/SOUND/Star.wav");
    EXPECT_EQ(events(d, "soundError").size(), 1u);
}

} // namespace
} // namespace bamso::simtest

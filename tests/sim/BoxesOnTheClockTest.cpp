// Message boxes and the virtual clock: a box that opens while time runs takes
// over the rest of that time in its own loop, ticks owed by a pause still come
// when an error box opens, and a tick run inside another box's loop shows its
// own error box on top of that box.

#include "SimFixture.h"

#include <string>

namespace bamso::simtest {
namespace {

// A failing sound changes nothing in the game but the boxes: the same script
// with the sound file fine is the reckoning a box must not disturb.
struct TwinCase {
    const char* name;
    const char* script; // "{SOUND}" stands for the state of the failing file
    const char* failing; // "missing" or "broken"
    std::int64_t t;      // where the clock must stand at the last dump
};

void PrintTo(const TwinCase& c, std::ostream* os)
{
    *os << c.name;
}

class BoxesOnTheClock : public ::testing::TestWithParam<TwinCase> {};

Json lastDump(const std::string& script)
{
    Session s;
    const std::vector<Json> printed = s.run(script);
    EXPECT_FALSE(printed.empty());
    for (const Json& j : printed)
        EXPECT_FALSE(j.has("error")) << j.dump();
    return printed.empty() ? Json() : printed.back();
}

std::string withSound(std::string script, const std::string& state)
{
    for (auto at = script.find("{SOUND}"); at != std::string::npos; at = script.find("{SOUND}"))
        script.replace(at, 7, state);
    return script;
}

TEST_P(BoxesOnTheClock, TheGameRunsAsIfNoBoxHadOpened)
{
    const TwinCase& c = GetParam();
    const Json failing = lastDump(withSound(c.script, c.failing));
    const Json fine = lastDump(withSound(c.script, "ok"));
    ASSERT_TRUE(failing.isObject() && fine.isObject());
    // The failing run waits in an error box; the other has none.
    ASSERT_FALSE(failing["modal"].isNull());
    EXPECT_EQ(failing["modal"]["icon"].asString(), "error");
    EXPECT_TRUE(fine["modal"].isNull());
    EXPECT_EQ(failing["t"].asInt(), c.t);
    EXPECT_EQ(fine["t"].asInt(), c.t);
    EXPECT_EQ(failing["state"], fine["state"]);
    EXPECT_EQ(failing["elements"], fine["elements"]);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, BoxesOnTheClock,
    ::testing::Values(
        // The chime of entering the house fails; its box keeps getting the ticks
        // of both advances, and the walk into scene 1 fails a chime again in the
        // last one: the clock still ends 100 later.
        TwinCase{"ABoxOpenedDuringAnAdvanceRunsTheRestOfItsTime",
                 "start\nsoundfile Star.wav {SOUND}\nclick 628 69\nadvance 1920\ncall EnterHouse\n"
                 "advance 100\nadvance 100\ndump",
                 "missing", 2120},
        // Walking left into the dark chamber again and again: each event pauses
        // and its chime fails, a box over a box, and the walk goes on under them.
        // The fourth pause begins with the advance's last tick and ends at 3500.
        TwinCase{"AWalkGoesOnUnderStackedBoxesToTheEndOfTheAdvance",
                 "start\nsoundfile Star.wav {SOUND}\nset Stage 8\nset Scene 2\nset Indoors 1\n"
                 "set Form1.ImageBamso.left 100\nset HeroX 123\nclick 3 51\nadvance 3000\ndump",
                 "broken", 3500},
        // Eating the honey pauses 500 ms; the applause fails. The walking tick
        // and the step tick owed by the pause both come when the error box opens.
        TwinCase{"LateTicksComeWhenTheHandlersErrorBoxOpens",
                 "start\ncall EnterHouse\nsoundfile oklaski.wav {SOUND}\nworkarea 72 13 897 408\nset Stage 10\n"
                 "click 959 72\nadvance 6591\nclick 81 334\nadvance 4605\nmenu MenuOpcjeSpeed\nrclick 537 234\n"
                 "choose PopupMenu2Use\ndump",
                 "broken", 11696}),
    [](const ::testing::TestParamInfo<TwinCase>& info) { return std::string(info.param.name); });

class TickBoxes : public SimTest {};

TEST_F(TickBoxes, ATicksErrorBoxOpensOnTopOfTheWinBox)
{
    // The third jar wins; while the win box waits, the mouse catches Bamso in
    // the corridor and its chime fails. That tick is an event of the win box's
    // loop, so its error box opens at once, on top.
    quiet("soundfile Star.wav broken\nstart\nset Jars 2\nset Stage 10\ncall DoAction");
    ASSERT_EQ(dump()["modal"]["caption"].asString(), "congratulations");
    quiet("set Scene 2\nset Indoors 1\nset Form1.ImageBamso.left 300\nset Form1.ImageMouse.left 295\n"
          "advance 100");
    Json d = dump();
    EXPECT_EQ(element(d, "Form1.LabelNews")["text"].asString(), "What a nasty mouse !");
    EXPECT_EQ(events(d, "soundError").size(), 1u);
    EXPECT_EQ(d["modal"]["icon"].asString(), "error");
    quiet("dismiss");
    EXPECT_EQ(dump()["modal"]["caption"].asString(), "congratulations");
    quiet("dismiss");
    EXPECT_TRUE(dump()["modal"].isNull());
}

TEST_F(TickBoxes, TheWinHandlersOwnErrorStillComesAfterItsBox)
{
    // The applause of the win fails and so does the mouse's chime under the win
    // box: the tick's box comes at once, the handler's after the win box.
    quiet("soundfile Star.wav broken\nsoundfile oklaski.wav broken\nstart\nset Jars 2\nset Stage 10\ncall DoAction");
    ASSERT_EQ(dump()["modal"]["caption"].asString(), "congratulations");
    quiet("set Scene 2\nset Indoors 1\nset Form1.ImageBamso.left 300\nset Form1.ImageMouse.left 295\n"
          "advance 100");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        const Json d = dump();
        seen.push_back(d["modal"].isNull() ? "none" : d["modal"]["caption"].asString() + ": " + d["modal"]["text"].asString());
        if (!d["modal"].isNull())
            quiet("dismiss");
    }
    const std::vector<std::string> expected{"Zovazo Bamso: cannot open /opt/bamso/SOUND/Star.wav", "congratulations: Your`re won !!! Bamso isn`t hungry",
                                            "Zovazo Bamso: cannot open /opt/bamso/SOUND/oklaski.wav", "none"};
    EXPECT_EQ(seen, expected);
}

TEST_F(TickBoxes, AnAdvanceInsideABoxEndsOnItsOwnTime)
{
    // A box opened by an advance runs that advance's rest; an advance given
    // inside the box then ends exactly its own time later, whatever opens.
    quiet("soundfile Star.wav broken\nstart\ncall EnterHouse");
    ASSERT_FALSE(dump()["modal"].isNull());
    for (int ms : {0, 1, 150, 999}) {
        const std::int64_t before = dump()["t"].asInt();
        quiet("advance " + str(ms));
        EXPECT_EQ(dump()["t"].asInt(), before + ms) << ms;
    }
}

} // namespace
} // namespace bamso::simtest

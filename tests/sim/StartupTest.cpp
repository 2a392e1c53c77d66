// Program start, the sound check, the level set-ups, the sounds, the score and
// the hints.

#include "SimFixture.h"

#include <array>
#include <cstdint>

namespace bamso::simtest {
namespace {

// Cases that need a separate start build their own Session; the rest use the fixture's session.
class Startup : public SimTest {};

const char* const kNoSoundCaption = "Game isn`t properly installed - Sound is OFF";
const char* const kNoSoundText = "SOUND directory with sound files must be in the same directory as Bamso.exe";

// Each spelling of the check file marked missing must raise the warning. It appears while only the
// hidden game window exists, and after dismissing it the game runs with sound off, which no menu
// command or restored file turns back on.
TEST_F(Startup, AMissingCheckFileIsReportedBeforeTheOtherWindowsExist)
{
    for (const char* spelling : {"Star.wav", "STAR.WAV", "star.wav", "sTaR.WaV"}) {
        SCOPED_TRACE(spelling);
        Session s;
        s.quiet(std::string("soundfile ") + spelling + " missing\nstart");
        Json d = s.dump();
        const std::vector<Json> boxes = events(d, "box");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]["caption"].asString(), kNoSoundCaption);
        EXPECT_EQ(boxes[0]["text"].asString(), kNoSoundText);
        EXPECT_EQ(boxes[0]["icon"].asString(), "warning");
        EXPECT_EQ(d["modal"], boxes[0]);
        // Only the game window exists, not shown yet.
        EXPECT_EQ(d["windows"].size(), 1u);
        EXPECT_FALSE(d["windows"]["Form1"]["visible"].asBool());
        // rfind at position 0 is a prefix test: every element key must start with "Form1.".
        for (const auto& [key, value] : d["elements"].members())
            EXPECT_EQ(key.rfind("Form1.", 0), 0u) << key;
        EXPECT_EQ(d["about"]["workBitmaps"].asInt(), 0);
        // The mouse's timer already runs: its ticks find scene 1 and hide the mouse.
        EXPECT_TRUE(element(d, "Form1.ImageMouse")["visible"].asBool());
        s.quiet("advance 100");
        EXPECT_FALSE(element(s.dump(), "Form1.ImageMouse")["visible"].asBool());

        // A work area reported meanwhile is the one the window first appears over.
        s.quiet("workarea 0 0 800 572\ndismiss");
        d = s.dump();
        EXPECT_TRUE(d["modal"].isNull());
        EXPECT_EQ(geometry(d, "Form1"), (std::vector<std::int64_t>{0, 0, 800, 572}));
        // RightEdge is the window width less 40, which is 760 here.
        EXPECT_EQ(d["state"]["RightEdge"].asInt(), 800 - 40);
        EXPECT_EQ(d["windows"].size(), 3u);
        EXPECT_TRUE(d["windows"]["Form1"]["visible"].asBool());
        EXPECT_TRUE(d["windows"]["Form1"]["active"].asBool());
        EXPECT_EQ(d["state"]["SoundOn"].asInt(), 0);
        EXPECT_TRUE(element(d, "Form1.MenuOpcjeSoundOff")["checked"].asBool());
        EXPECT_FALSE(element(d, "Form1.MenuOpcjeSoundOn")["checked"].asBool());
        EXPECT_FALSE(element(d, "Form1.MenuOpcjeSoundOn")["enabled"].asBool());
        // Sound stays off for good.
        EXPECT_NE(s.refusal("menu MenuOpcjeSoundOn"), "");
        // Restoring the file and playing both sounds must produce no sound event while SoundOn
        // stays 0.
        s.quiet("menu MenuOpcjeSoundOff\nsoundfile Star.wav ok\ncall PlaySound 1\ncall PlaySound 0");
        d = s.dump();
        EXPECT_EQ(d["state"]["SoundOn"].asInt(), 0);
        EXPECT_TRUE(element(d, "Form1.MenuOpcjeSoundOff")["checked"].asBool());
        EXPECT_TRUE(events(d, "sound").empty());
    }
}

// Only a missing Star file triggers the warning; broken still counts as present. Cases three and
// four differ only in a later line for a differently spelt name, and the later line decides.
TEST_F(Startup, TheCheckLooksOnlyForTheStarFileAndOnlyAtStart)
{
    struct Case {
        const char* files;
        bool warned;
    };
    const Case cases[] = {
        {"soundfile Star.wav broken", false},
        {"soundfile oklaski.wav missing", false},
        {"soundfile STAR.wav missing\nsoundfile star.WAV ok", false},
        {"soundfile Star.wav broken\nsoundfile star.wav missing", true},
    };
    for (const Case& c : cases) {
        Session s;
        s.quiet(std::string(c.files) + "\nstart");
        const Json d = s.dump();
        EXPECT_EQ(events(d, "box").size(), c.warned ? 1u : 0u) << c.files;
        EXPECT_EQ(d["state"]["SoundOn"].asInt(), c.warned ? 0 : 1) << c.files;
    }
    // Losing the file later turns nothing off; playing it fails.
    quiet("start\nsoundfile Star.wav missing\ncall PlaySound 1");
    const Json d = dump();
    EXPECT_EQ(d["state"]["SoundOn"].asInt(), 1);
    EXPECT_EQ(events(d, "soundError"), std::vector<Json>{Json("cannot open /opt/bamso/SOUND/Star.wav")});
    // A failed sound opens the game's own error box.
    EXPECT_EQ(d["modal"]["caption"].asString(), "Zovazo Bamso");
}

TEST_F(Startup, TheSoundsPlayTheirFilesFromTheSoundDirectory)
{
    quiet("start\ncall PlaySound 1\ncall PlaySound 0");
    EXPECT_EQ(dump()["events"].dump(), R"([{"sound": "Star.wav"}, {"sound": "oklaski.wav"}])");
    // The error names the directory as the game holds it.
    quiet("set SoundDir /elsewhere/\ncall PlaySound 0");
    EXPECT_EQ(events(dump(), "soundError"), std::vector<Json>{Json("cannot open /elsewhere/oklaski.wav")});
    // Dismiss closes the error box first. With sound off, PlaySound yields neither a sound nor a
    // soundError.
    quiet("dismiss\nmenu MenuOpcjeSoundOff\ncall PlaySound 0");
    EXPECT_TRUE(dump()["events"].items().empty());
}

// ---- StartLevel --------------------------------------------------------------

struct LevelCase {
    // kind is the argument to StartLevel; jars is the count afterwards and news the LabelNews
    // text.
    int kind;
    int jars;
    const char* news;
    int mouseInterval; // 0: left as it was
    // applause means oklaski.wav plays. jarsHidden means all three trophies end hidden rather than
    // shown. hintsOn and quick are the expected hint and speed marks. winBox means a
    // congratulations box is left open.
    bool applause;
    bool jarsHidden;
    int jarFilled; // which jar trophy takes the honey picture, 0 for none
    bool hintsOn;
    bool quick;
    bool winBox;
};

// Kind 4 resets jars to 0 yet fills the third trophy and opens the win box. Kind 1 alone hides the
// trophies and keeps hints on. Kind 4's mouseInterval 0 means its timer keeps the earlier
// interval.
const LevelCase kLevels[] = {
    {1, 0, "", 100, false, true, 0, true, false, false},
    {2, 1, "I`ve got one, but I am still hungry", 50, true, false, 1, false, true, false},
    {3, 2, "I`ve got two honey jars, but I am still hungry", 40, true, false, 2, false, false, false},
    {4, 0, "I`m not hungry, I have won!", 0, true, false, 3, false, false, true},
};

// kJars[j] is trophy j + 1, so jarFilled 1 refers to kJars[0].
const char* const kJars[] = {"Form1.ImageHoneyScore", "Form1.ImageHoneyScore2", "Form1.ImageHoneyScore3"};

// Everything a level set-up may touch, put out of place first.
const char* const kMessUp = R"(start
call EnterHouse
set Stage 7
set WalkPhase 3
set LeftEdge 5
set GoingLeft 1
set Scene 3
set Score 9
set MousePhase 1
set Form1.LabelScore.text 9
set Form1.ImageBamso.left 200
set Form1.ShapeCel.left 333
set Form1.TimerMouse.interval 77
set Form1.TimerMove.enabled 1
set Form1.TimerFazy.enabled 1
set Form1.PopupMenu2Open.enabled 1
set Form1.PopupMenu2Use.enabled 1
set Form1.PopupMenu1Use.enabled 0
set Form1.PopupMenu1Open.enabled 1
set Form1.ImageList.visible 0
set Form1.ImageMouse.left 123
set Form1.ImageMouse.visible 0
call SetHints 1)";

// Every level kind must hide these. The test shows them all first, so a kind that skipped one
// would fail.
const char* const kHiddenByEveryLevel[] = {
    "ImageKey",  "ImageDoor",    "ImageKeyScore",     "ImageListScore", "ImageKeyhole",
    "ImageScroll", "ImageScrollScore", "ImageSer", "ImageSerScore", "ImageDrabina2",
    "ImageDrabina", "ImageDrabinaScore", "ImageCandle", "ImageCandleScore", "ImageHoney",
};

// Starts from kMessUp, with every hidden-by-level element and trophy shown, then runs one
// StartLevel per kind. It checks the steps common to all kinds, the state no kind touches, and
// each kind's own steps.
TEST_F(Startup, EachLevelKindSetsUpItsLevelAndLeavesTheRestAlone)
{
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE("kind " + str(c.kind));
        Session s;
        s.quiet(kMessUp);
        for (const char* name : kHiddenByEveryLevel)
            s.quiet(std::string("set Form1.") + name + ".visible 1");
        for (const char* jar : kJars)
            s.quiet(std::string("set ") + jar + ".visible 1");
        const Json before = s.dump();
        s.quiet("call StartLevel " + str(c.kind));
        const Json d = s.dump();
        const Json& st = d["state"];
        const Json& hero = element(d, "Form1.ImageBamso");

        // The common steps.
        EXPECT_EQ(st["Stage"].asInt(), 0);
        EXPECT_EQ(st["WalkPhase"].asInt(), 0);
        EXPECT_EQ(st["LeftEdge"].asInt(), 16);
        EXPECT_EQ(st["GoingLeft"].asInt(), 0);
        EXPECT_EQ(st["Scene"].asInt(), 1);
        EXPECT_EQ(st["Indoors"].asInt(), 0);
        // Left keeps the 200 from kMessUp, and HeroX is recomputed from it as left + 23.
        EXPECT_EQ(hero["left"].asInt(), 200);
        EXPECT_EQ(st["HeroX"].asInt(), 200 + 23);
        EXPECT_TRUE(hero["autoSize"].asBool());
        // The hero stands on the strip: his top is StripTop less his own height.
        EXPECT_EQ(hero["top"].asInt(), st["StripTop"].asInt() - hero["height"].asInt());
        EXPECT_EQ(element(d, "Form1.ImageUp")["picture"].asString(), "ImagePark");
        EXPECT_EQ(element(d, "Form1.ImageDown")["picture"].asString(), "ImageKomorka");
        EXPECT_EQ(element(d, "Form1.ImageMouse")["picture"].asString(), "ImageMouse1");
        EXPECT_FALSE(element(d, "Form1.PopupMenu2Open")["enabled"].asBool());
        EXPECT_FALSE(element(d, "Form1.PopupMenu2Use")["enabled"].asBool());
        EXPECT_TRUE(element(d, "Form1.PopupMenu1Use")["enabled"].asBool());
        for (const char* name : kHiddenByEveryLevel)
            EXPECT_FALSE(element(d, std::string("Form1.") + name)["visible"].asBool()) << name;
        EXPECT_TRUE(element(d, "Form1.ImageList")["visible"].asBool());
        EXPECT_EQ(element(d, "Form1.ImageMouse")["left"].asInt(), 0);
        const std::int64_t W = d["windows"]["Form1"]["width"].asInt();
        EXPECT_EQ(element(d, "Form1.ImageSer")["top"].asInt(), st["PanelTop"].asInt() / 2);
        // Integer division: with a window 800 wide, the left is 800 - 133 = 667.
        EXPECT_EQ(element(d, "Form1.ImageSer")["left"].asInt(), W - W / 6);

        // What no level set-up touches.
        for (const char* field : {"Score", "MousePhase", "SoundOn", "RightEdge", "StripTop", "PanelTop"})
            EXPECT_EQ(st[field], before["state"][field]) << field;
        // "9" is the label text kMessUp set; StartLevel does not refresh it.
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), "9");
        EXPECT_EQ(hero["picture"], element(before, "Form1.ImageBamso")["picture"]);
        EXPECT_EQ(hero["stretch"], element(before, "Form1.ImageBamso")["stretch"]);
        EXPECT_EQ(element(d, "Form1.ShapeCel"), element(before, "Form1.ShapeCel"));
        // The timers and PopupMenu1Open keep the values kMessUp gave them.
        EXPECT_TRUE(element(d, "Form1.TimerMove")["enabled"].asBool());
        EXPECT_TRUE(element(d, "Form1.TimerFazy")["enabled"].asBool());
        EXPECT_TRUE(element(d, "Form1.PopupMenu1Open")["enabled"].asBool());
        EXPECT_FALSE(element(d, "Form1.ImageMouse")["visible"].asBool());

        // The kind's own steps.
        EXPECT_EQ(st["Jars"].asInt(), c.jars);
        EXPECT_EQ(element(d, "Form1.LabelNews")["text"].asString(), c.news);
        // mouseInterval 0 means the 77 that kMessUp set must survive.
        EXPECT_EQ(element(d, "Form1.TimerMouse")["interval"].asInt(), c.mouseInterval ? c.mouseInterval : 77);
        // Sound events compared as a whole list: just the applause, or none.
        EXPECT_EQ(events(d, "sound"), c.applause ? std::vector<Json>{Json("oklaski.wav")} : std::vector<Json>{});
        for (int j = 0; j < 3; ++j) {
            const Json& jar = element(d, kJars[j]);
            EXPECT_EQ(jar["visible"].asBool(), !c.jarsHidden) << kJars[j];
            // An unfilled trophy must have no picture at all (a default Json), not merely a
            // different one.
            EXPECT_EQ(jar["picture"], c.jarFilled == j + 1 ? Json("ImageHoney") : Json()) << kJars[j];
        }
        EXPECT_EQ(element(d, "Form1.MenuOpcjeHint")["checked"].asBool(), c.hintsOn);
        EXPECT_EQ(element(d, "Form1.ImageList")["showHint"].asBool(), c.hintsOn);
        EXPECT_EQ(element(d, "Form1.MenuOpcjeSpeed")["checked"].asBool(), c.quick);
        EXPECT_EQ(element(d, "Form1.MenuOpcjeSlow")["checked"].asBool(), !c.quick);
        EXPECT_EQ(element(d, "Form1.TimerMove")["interval"].asInt(), c.quick ? 100 : 150);
        if (c.winBox) {
            EXPECT_EQ(d["modal"]["caption"].asString(), "congratulations");
            EXPECT_EQ(d["modal"]["text"].asString(), "Your`re won !!! Bamso isn`t hungry");
            EXPECT_EQ(d["modal"]["icon"].asString(), "information");
        } else {
            EXPECT_TRUE(d["modal"].isNull());
        }
    }
}

// Six ways of starting a new game all reset stage, jars and scene. LabelScore keeps the 27 that
// RefreshScore showed for 2 jars at stage 5.
TEST_F(Startup, TheNewGameCommandsStartLevelOneAndLeaveTheScoreLabel)
{
    const std::string ways[] = {"press Form1 ButtonStart", "menu Start2", "key Enter", "key Space", "key Enter Form1",
                                "rclick " + screen(300, 380) + "\nchoose Start1"};
    for (const std::string& way : ways) {
        Session s;
        s.quiet("start\nset Stage 5\nset Jars 2\ncall RefreshScore\nset Scene 3");
        s.quiet(way);
        const Json d = s.dump();
        EXPECT_EQ(d["state"]["Stage"].asInt(), 0) << way;
        EXPECT_EQ(d["state"]["Jars"].asInt(), 0) << way;
        EXPECT_EQ(d["state"]["Scene"].asInt(), 1) << way;
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), str(2 * 11 + 5)) << way;
    }
}

TEST_F(Startup, AnApplauseThatCannotOpenLeavesTheLevelSetUpWholeAndIsReportedAfterwards)
{
    for (int jars : {0, 1, 2}) {
        SCOPED_TRACE("jars " + str(jars));
        // Jars 0, 1 or 2 pick kinds 2, 3 or 4. newJars is what that kind leaves: 1, 2, then 0 for
        // the win.
        const int kind = jars == 2 ? 4 : jars == 1 ? 3 : 2;
        const int newJars = kind == 2 ? 1 : kind == 3 ? 2 : 0;
        Session s;
        // Scene 1, indoors at stage 10, is where PopupMenu2Use is enabled. Calling its click
        // handler directly hands over the honey.
        s.quiet("soundfile oklaski.wav broken\nstart\nset Jars " + str(jars) +
                "\nset Stage 10\nset Indoors 1\ncall PopupMenu2UseClick");
        Json d = s.dump();
        const Json error = Json("cannot open /opt/bamso/SOUND/oklaski.wav");
        EXPECT_EQ(events(d, "soundError"), std::vector<Json>{error});
        EXPECT_EQ(d["state"]["Jars"].asInt(), newJars);
        // kind - 2 selects the trophy: kind 2 fills the first one and kind 4 the third.
        const Json& jar = element(d, kJars[kind - 2]);
        EXPECT_TRUE(jar["visible"].asBool());
        EXPECT_EQ(jar["picture"].asString(), "ImageHoney");
        if (kind == 4) {
            // The win box waits first; the score is refreshed when it is gone.
            EXPECT_EQ(d["modal"]["caption"].asString(), "congratulations");
            s.quiet("dismiss");
            d = s.dump();
        }
        // Stage is 0 after the set-up, so the score is newJars * 11.
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), str(newJars * 11));
        EXPECT_EQ(d["modal"]["caption"].asString(), "Zovazo Bamso");
        EXPECT_EQ(d["modal"]["icon"].asString(), "error");
        EXPECT_EQ(d["modal"]["text"], error);
        s.quiet("dismiss");
        d = s.dump();
        EXPECT_TRUE(d["modal"].isNull());
        EXPECT_TRUE(events(d, "box").empty());
    }
}

// Expected values treat both inputs as signed bytes and wrap the sum to a signed byte. Example:
// jars 12 gives 132, which wraps to -124; stage 200 becomes -56, so {0, 200} gives -56.
TEST_F(Startup, TheScoreIsJarsTimesElevenPlusTheStageInByteArithmetic)
{
    quiet("start");
    const std::pair<int, int> cases[] = {{2, 10}, {0, 200}, {12, 0}, {-3, 5}, {11, 7}, {127, 127}, {1, 9}};
    for (const auto& [jars, stage] : cases) {
        quiet("set Jars " + str(jars) + "\nset Stage " + str(stage) + "\ncall RefreshScore");
        const auto j8 = static_cast<std::int8_t>(jars);
        const auto s8 = static_cast<std::int8_t>(stage);
        // Going through uint8_t gives the wrap modulo 256. The int8_t conversion then maps
        // 128..255 to -128..-1, so {127, 127} gives 1524, then 244, then -12.
        const auto expected = static_cast<std::int8_t>(static_cast<std::uint8_t>(j8 * 11 + s8));
        const Json d = dump();
        EXPECT_EQ(d["state"]["Score"].asInt(), expected) << jars << " " << stage;
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), str(expected)) << jars << " " << stage;
    }
}

// The hint switch's pictures; START's switch is not in the dump.
const char* const kHintPictures[] = {
    "ImageList",    "ImageDoor",        "ImageKey",      "ImageSer",          "ImageScroll",      "ImageHoney",
    "ImageKeyhole", "ImageCandle",      "ImageDrabina2", "ImageMouse",        "ImageCandleScore", "ImageSerScore",
    "ImageDrabinaScore", "ImageScrollScore", "ImageKeyScore", "ImageListScore",
};

// Hints go off only when the argument's low byte is 1, so 257 and -255 turn them off while 255,
// 256 and -1 leave them on. The jar trophies keep showHint whatever the argument.
TEST_F(Startup, SetHintsSwitchesTheItemHintsOffOnlyForOne)
{
    quiet("start");
    for (int arg : {0, 1, 2, 255, 256, 257, -255, -1}) {
        quiet("call SetHints " + str(arg));
        const bool on = static_cast<std::uint8_t>(arg) != 1;
        const Json d = dump();
        EXPECT_EQ(element(d, "Form1.MenuOpcjeHint")["checked"].asBool(), on) << arg;
        for (const char* name : kHintPictures)
            EXPECT_EQ(element(d, std::string("Form1.") + name)["showHint"].asBool(), on) << arg << " " << name;
        for (const char* jar : kJars)
            EXPECT_TRUE(element(d, jar)["showHint"].asBool()) << arg << " " << jar;
    }
    // The menu command toggles; twice gives the first state back.
    quiet("call SetHints 0");
    const Json first = dump();
    quiet("menu MenuOpcjeHint");
    EXPECT_FALSE(element(dump(), "Form1.MenuOpcjeHint")["checked"].asBool());
    quiet("menu MenuOpcjeHint");
    EXPECT_EQ(dump()["elements"], first["elements"]);
}

// Each option command, run in turn on one session, checks its own mark, clears its partner, and
// sets SoundOn and the move interval. The help commands must each raise exactly one help request.
TEST_F(Startup, TheOptionCommandsSetTheirMarksAndValues)
{
    quiet("start");
    struct Case {
        const char* item;
        const char* checkedItem;
        const char* uncheckedItem;
        int soundOn;
        int moveInterval;
    };
    const Case cases[] = {
        {"MenuOpcjeSoundOff", "MenuOpcjeSoundOff", "MenuOpcjeSoundOn", 0, 150},
        {"MenuOpcjeSoundOn", "MenuOpcjeSoundOn", "MenuOpcjeSoundOff", 1, 150},
        {"MenuOpcjeSpeed", "MenuOpcjeSpeed", "MenuOpcjeSlow", 1, 100},
        {"MenuOpcjeSlow", "MenuOpcjeSlow", "MenuOpcjeSpeed", 1, 150},
    };
    for (const Case& c : cases) {
        quiet(std::string("menu ") + c.item);
        const Json d = dump();
        EXPECT_TRUE(element(d, std::string("Form1.") + c.checkedItem)["checked"].asBool()) << c.item;
        EXPECT_FALSE(element(d, std::string("Form1.") + c.uncheckedItem)["checked"].asBool()) << c.item;
        // None of these commands touch the hint mark, which start left checked.
        EXPECT_TRUE(element(d, "Form1.MenuOpcjeHint")["checked"].asBool()) << c.item;
        EXPECT_EQ(d["state"]["SoundOn"].asInt(), c.soundOn) << c.item;
        EXPECT_EQ(element(d, "Form1.TimerMove")["interval"].asInt(), c.moveInterval) << c.item;
    }
    struct Help {
        const char* line;
        int command;
        int data;
    };
    // Each line must raise one help request on Bamso.hlp with the given command and data numbers.
    const Help helps[] = {{"menu Legenda1", 1, 1}, {"menu MenuHelpPomoc", 11, 0}, {"key F1", 1, 1}};
    for (const Help& h : helps) {
        quiet(h.line);
        const std::vector<Json> requests = events(dump(), "help");
        ASSERT_EQ(requests.size(), 1u) << h.line;
        EXPECT_EQ(requests[0]["file"].asString(), "Bamso.hlp");
        EXPECT_EQ(requests[0]["command"].asInt(), h.command) << h.line;
        EXPECT_EQ(requests[0]["data"].asInt(), h.data) << h.line;
    }
    // The popup menu's help item asks for data 2.
    quiet("rclick " + screen(300, 380) + "\nchoose Pomoc1");
    EXPECT_EQ(events(dump(), "help")[0]["data"].asInt(), 2);
}

} // namespace
} // namespace bamso::simtest

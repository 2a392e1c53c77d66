// The script protocol itself: what is refused and when, popup menus, stacked
// boxes, `set`'s rules, the dump's text, and timers on virtual time.

#include "SimFixture.h"

#include <cstdint>

namespace bamso::simtest {
namespace {

class Protocol : public SimTest {};

TEST_F(Protocol, BadLinesAreRefusedAndChangeNothing)
{
    quiet("start");
    const Json before = dump();
    const char* lines[] = {
        "bogus",
        "Dump",
        "advance",
        "advance -1",
        "advance 86400001",
        "advance 1.5",
        "advance +5",
        "advance 0x10",
        "advance 99999999999",
        "advance 10 20",
        "click 1",
        "click a b",
        "click 1 2 3",
        "click 2147483648 1",
        "cursor 1",
        "workarea 0 0 800",
        // A work area has a size, and edges that a coordinate can name.
        "workarea 0 0 0 600",
        "workarea 0 0 800 0",
        "workarea 0 0 -800 600",
        "workarea 0 0 800 -1",
        "workarea 2147483000 0 1000 600",
        "workarea 0 2147483647 800 1",
        "soundfile Star.wav loud",
        "soundfile other.wav ok",
        "soundfile Star.wav",
        "key F2",
        "key",
        "key Enter Nowhere",
        "press Form1 Nothing",
        "press Nowhere ButtonStart",
        "press Form1 ImageKey",
        "menu PopupMenu1Use",
        "menu Nothing",
        "menu MenuOpcjeSpeed now",
        "choose PopupMenu1Use",
        "dismiss",
        "start",
        "activate AboutBox",
        "close FormReklama",
        "set",
        "set Nothing 1",
        "set Stage",
        "set Stage x",
        "set Stage 1 2",
        "set Form1.ImageBamso",
        "set Form1.ImageBamso.colour 1",
        "set Form1.ImageBamso.visible 2",
        "set Form1.ImageBamso.left x",
        "set Form1.ImageBamso.checked 1",
        "set Form1.Nothing.visible 1",
        "set Nowhere.ImageBamso.visible 1",
        "set Form1.ImageBamso.left.x 1",
        "set Form1.TimerMove.enabled 2",
        "set Form1.TimerMove.visible 1",
        "set Form1.MenuOpcjeSpeed.interval 1",
        "set Form1.ButtonStart.text x",
        "call",
        "call Nothing",
        "call StartLevel",
        "call StartLevel 0",
        "call StartLevel 5",
        "call PlaySound 2",
        "call PlaySound -1",
        "call TakeCheese 2",
        "call SetHints x",
        "call ArrangeWindow 1",
        "call StartLevel 1 2",
        "call AboutBox.Nothing",
        "call AboutBox.Panel1Click 1",
        "call Nowhere.FormActivate",
        "dump now",
        "quit now",
    };
    for (const char* line : lines)
        EXPECT_NE(refusal(line), "") << line;
    Json after = dump();
    EXPECT_EQ(after["t"], before["t"]);
    EXPECT_EQ(after["state"], before["state"]);
    EXPECT_EQ(after["elements"], before["elements"]);
    EXPECT_EQ(after["windows"], before["windows"]);
    EXPECT_TRUE(after["events"].items().empty()) << after["events"].dump();
}

TEST_F(Protocol, ARefusalQuotesOnlyTheStartOfALongWord)
{
    quiet("start");
    const std::string word(100'000, 'x');
    for (const std::string& line : {word, "menu " + word, "set " + word + " 1", "press Form1 " + word}) {
        const std::string reason = refusal(line);
        EXPECT_LT(reason.size(), 200u) << reason.substr(0, 300);
        EXPECT_NE(reason.find("xxxxxxxxxx"), std::string::npos) << reason.substr(0, 300);
    }
}

// A number out of range is refused with the range it had to be in, so that
// a script's author can tell a typo from a limit.
TEST_F(Protocol, ANumberOutOfRangeIsRefusedWithItsRange)
{
    quiet("start");
    const struct {
        const char* line;
        const char* range;
    } cases[] = {
        {"set HeroX 2147483648", "-2147483648 to 2147483647"},
        {"set HeroX -2147483649", "-2147483648 to 2147483647"},
        {"set Form1.ImageBamso.left 99999999999", "-2147483648 to 2147483647"},
        {"set Form1.TimerMove.interval 2147483648", "-2147483648 to 2147483647"},
        {"click 2147483648 1", "-2147483648 to 2147483647"},
        {"workarea 0 0 800 4294967296", "-2147483648 to 2147483647"},
        {"call StartLevel 5", "1 to 4"},
        {"call PlaySound 2", "0 or 1"},
        {"call SetHints 2147483648", "-2147483648 to 2147483647"},
        {"advance 86400001", "0 to 86400000"},
    };
    for (const auto& c : cases) {
        const std::string reason = refusal(c.line);
        EXPECT_NE(reason.find(c.range), std::string::npos) << c.line << ": " << reason;
    }
}

TEST_F(Protocol, WorkAreasAtTheEdgesOfTheRangeAreAccepted)
{
    for (const char* line : {"workarea 0 0 1 1", "workarea -1920 0 1920 1080", "workarea 0 0 7680 4320"})
        EXPECT_EQ(refusal(line), "") << line;
}

TEST_F(Protocol, CommentsBlankLinesAndTheWholeAdvanceRangeAreAccepted)
{
    // The mouse stands still so that a whole day passes at once.
    quiet("\n   \n# a note\n   # another\t\nstart\r\nset Form1.TimerMouse.enabled 0\nadvance 0\nadvance 86400000");
    EXPECT_EQ(dump()["t"].asInt(), 86'400'000);
}

// Which commands a phase of the program lets through. Lines that work print
// nothing (a dump prints its JSON, never an error).
struct PhaseCase {
    const char* line;
    bool beforeStart;
    bool withBox;
    bool afterEnd;
};

const PhaseCase kPhaseCases[] = {
    {"workarea 0 0 638 453", true, true, true},
    {"soundfile oklaski.wav ok", true, true, true},
    {"cursor 5 5", true, true, false},
    {"dump", false, true, true},
    {"advance 10", false, true, false},
    {"set Score 3", false, true, false},
    {"call RefreshScore", false, true, false},
    {"click 300 60", false, false, false},
    {"rclick 300 60", false, false, false},
    {"choose PopupMenu1Use", false, false, false},
    {"menu MenuOpcjeSpeed", false, false, false},
    {"key F1", false, false, false},
    {"press Form1 ButtonStart", false, false, false},
    {"activate Form1", false, false, false},
    {"close FormReklama", false, false, false},
    {"start", true, false, false},
    {"dismiss", false, true, false},
    {"quit", false, true, false},
};

// A fresh session per line: some lines change the phase.
bool refusedIn(const char* setUp, const char* line)
{
    Session session;
    for (const Json& j : session.run(setUp))
        ADD_FAILURE() << setUp << " printed " << j.dump();
    for (const Json& j : session.run(line))
        if (j.has("error"))
            return true;
    return false;
}

TEST_F(Protocol, EachPhaseLetsThroughOnlyItsCommands)
{
    for (const PhaseCase& c : kPhaseCases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(refusedIn("", c.line), !c.beforeStart) << "before start";
        // Star.wav missing: start waits on its warning box.
        EXPECT_EQ(refusedIn("soundfile Star.wav missing\nstart", c.line), !c.withBox) << "with a box open";
        EXPECT_EQ(refusedIn("start\nquit", c.line), !c.afterEnd) << "after the end";
    }
}

TEST_F(Protocol, APopupMenuStaysOpenOnlyForChooseAdvanceAndDump)
{
    // The letter lies in the park: a right click on it opens PopupMenu1.
    quiet("start");
    const Json d = dump();
    const Json& letter = element(d, "Form1.ImageList");
    const std::string onLetter = "rclick " + screen(static_cast<int>(letter["left"].asInt()) + 2,
                                                    static_cast<int>(letter["top"].asInt()) + 2);
    struct Case {
        const char* line;
        bool staysOpen;
    };
    const Case cases[] = {
        {"advance 10", true},          {"dump", true},
        {"choose Nothing", true},      {"choose PopupMenu1Open", true}, // refused: disabled
        {"cursor 5 5", false},         {"bogus", false},
        {"set Score 0", false},        {"menu MenuOpcjeSpeed", false},
        {"click 2000 2000", false},    {"dismiss", false}, // refused, but closes it all the same
        {"choose PopupMenu1Use", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        quiet(onLetter);
        ASSERT_EQ(dump()["popup"].asString(), "PopupMenu1");
        run(c.line);
        EXPECT_EQ(dump()["popup"].isNull(), !c.staysOpen);
    }
}

TEST_F(Protocol, ABoxThatOpensClosesThePopupMenu)
{
    // The mouse is one step from Bamso in the corridor; catching him plays the
    // chime, which cannot be opened: the error box comes after that tick.
    quiet("soundfile Star.wav broken\nstart\nset Scene 2\nset Indoors 1\nset Form1.ImageBamso.left 100\n"
          "set Form1.ImageMouse.left 92");
    quiet("rclick " + screen(300, 380)); // the bottom panel
    ASSERT_EQ(dump()["popup"].asString(), "PopupMenuMain");
    quiet("advance 100");
    const Json d = dump();
    EXPECT_TRUE(d["popup"].isNull());
    EXPECT_EQ(d["modal"]["text"].asString(), "cannot open /opt/bamso/SOUND/Star.wav");
    EXPECT_EQ(element(d, "Form1.LabelNews")["text"].asString(), "What a nasty mouse !");
}

TEST_F(Protocol, DismissClosesTheNewestBoxAndEachFailedOpenGetsItsOwnBoxAfterwards)
{
    // The third jar: the win box waits; inside it another win is called, whose
    // applause fails as well. The box runs a loop of its own, so the inner call
    // is an outermost handler: its error comes when it has ended, on top of the
    // outer win box; the outer handler's error comes after its own box.
    quiet("soundfile oklaski.wav broken\nstart\nset Jars 2\nset Stage 10\ncall DoAction");
    Json d = dump();
    EXPECT_EQ(events(d, "soundError").size(), 1u);
    quiet("call StartLevel 4");
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        d = dump();
        seen.push_back(d["modal"].isNull() ? "none" : d["modal"]["caption"].asString() + "/" + d["modal"]["icon"].asString());
        if (!d["modal"].isNull())
            quiet("dismiss");
    }
    const std::vector<std::string> expected{"congratulations/information", "Zovazo Bamso/error",
                                            "congratulations/information", "Zovazo Bamso/error", "none"};
    EXPECT_EQ(seen, expected);
}

TEST_F(Protocol, SetCutsAStateValueToItsFieldsWidth)
{
    quiet("start");
    struct Case {
        const char* field;
        std::int32_t value;
        bool isSigned8;
        bool is32;
    };
    const Case cases[] = {
        {"Stage", 200, true, false},       {"Stage", -129, true, false},     {"WalkPhase", 128, true, false},
        {"Score", 1000, true, false},      {"Jars", 256, true, false},       {"Scene", 300, false, false},
        {"Scene", -1, false, false},       {"GoingLeft", 257, false, false}, {"MousePhase", -2, false, false},
        {"HeroX", -2147483647 - 1, false, true}, {"PanelTop", 2147483647, false, true},
    };
    for (const Case& c : cases) {
        quiet(std::string("set ") + c.field + " " + str(c.value));
        const std::int64_t expected = c.is32 ? c.value
                                      : c.isSigned8 ? static_cast<std::int8_t>(c.value)
                                                    : static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(dump()["state"][c.field].asInt(), expected) << c.field << " " << c.value;
    }
    quiet("set Stage 200");
    EXPECT_EQ(dump()["state"]["Stage"].asInt(), -56);
    quiet("set SoundDir C:\\Games\\Zovazo Bamso\\SOUND\\");
    EXPECT_EQ(dump()["state"]["SoundDir"].asString(), "C:\\Games\\Zovazo Bamso\\SOUND\\");
}

TEST_F(Protocol, SetPropertiesFollowTheWindowsOwnRules)
{
    quiet("start");
    const Json d0 = dump();
    const std::int64_t clientHeight = d0["windows"]["Form1"]["clientHeight"].asInt();
    const Json& hero = element(d0, "Form1.ImageBamso");
    const Json& label = element(d0, "Form1.LabelNews");
    struct Case {
        const char* line;
        const char* key;
        const char* prop;
        Json expected;
    };
    const Case cases[] = {
        // The bottom-aligned panel keeps its place and width; its top follows its height.
        {"set Form1.Panel1.left 50", "Form1.Panel1", "left", 0},
        {"set Form1.Panel1.top 5", "Form1.Panel1", "top", element(d0, "Form1.Panel1")["top"]},
        {"set Form1.Panel1.width 10", "Form1.Panel1", "width", element(d0, "Form1.Panel1")["width"]},
        {"set Form1.Panel1.height 60", "Form1.Panel1", "top", clientHeight - 60},
        // Labels size to their text; an auto-sized picture with a picture keeps its size.
        {"set Form1.LabelNews.width 500", "Form1.LabelNews", "width", label["width"]},
        {"set Form1.ImageBamso.height 3", "Form1.ImageBamso", "height", hero["height"]},
        // Other geometry is set as given.
        {"set Form1.ImageMouse.width 10", "Form1.ImageMouse", "width", 10},
        {"set Form1.ImageBamso.left -7", "Form1.ImageBamso", "left", -7},
        // An auto-sized picture without a picture keeps its size, and may be sized.
        {"set Form1.ImageHoneyScore.autoSize 1", "Form1.ImageHoneyScore", "width",
         element(d0, "Form1.ImageHoneyScore")["width"]},
        {"set Form1.ImageHoneyScore.width 30", "Form1.ImageHoneyScore", "width", 30},
        {"set Form1.ImageList.showHint 0", "Form1.ImageList", "showHint", false},
        {"set Form1.ImageList.stretch 0", "Form1.ImageList", "stretch", false},
        {"set Form1.ButtonStart.enabled 0", "Form1.ButtonStart", "enabled", false},
        {"set Form1.LabelNews.text It`s \"quoted\" \\ and\ttabbed  ", "Form1.LabelNews", "text",
         "It`s \"quoted\" \\ and\ttabbed  "},
        {"set FormReklama.Memo1.text one line now", "FormReklama.Memo1", "text", "one line now"},
        {"set Form1.PopupMenu2Use.enabled 1", "Form1.PopupMenu2Use", "enabled", true},
        {"set Form1.TimerMouse.interval -5", "Form1.TimerMouse", "interval", -5},
        {"set Form1.TimerFazy.enabled 1", "Form1.TimerFazy", "enabled", true},
    };
    for (const Case& c : cases) {
        quiet(c.line);
        EXPECT_EQ(element(dump(), c.key)[c.prop], c.expected) << c.line;
    }
}

TEST_F(Protocol, CheckingARadioItemUnchecksItsGroupOnly)
{
    quiet("start\nset Form1.MenuOpcjeSpeed.checked 1");
    Json d = dump();
    EXPECT_TRUE(element(d, "Form1.MenuOpcjeSpeed")["checked"].asBool());
    EXPECT_FALSE(element(d, "Form1.MenuOpcjeSlow")["checked"].asBool());
    EXPECT_TRUE(element(d, "Form1.MenuOpcjeHint")["checked"].asBool());
    EXPECT_TRUE(element(d, "Form1.MenuOpcjeSoundOn")["checked"].asBool());
    quiet("set Form1.MenuOpcjeHint.checked 0\nset Form1.MenuOpcjeSlow.checked 0");
    d = dump();
    EXPECT_TRUE(element(d, "Form1.MenuOpcjeSpeed")["checked"].asBool());
    EXPECT_FALSE(element(d, "Form1.MenuOpcjeHint")["checked"].asBool());
}

TEST_F(Protocol, DumpTextIsValidJsonWhateverTheTextsHold)
{
    quiet("start");
    const std::string nasty = "a\x01" "b\x7f" "c\xff" "d\xc3\xa9" "e";
    quiet("set Form1.LabelNews.text " + nasty);
    const std::string line = sim.exec("dump");
    ASSERT_FALSE(line.empty());
    const auto parsed = Json::parse(line.substr(0, line.size() - 1));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(element(*parsed, "Form1.LabelNews")["text"].asString(), "a\x01" "b\x7f" "c\xef\xbf\xbd" "d\xc3\xa9" "e");
    EXPECT_EQ(line.find('\x01'), std::string::npos);
}

TEST_F(Protocol, TheDumpListsEveryWindowElementMenuItemAndTimer)
{
    quiet("start");
    const Json d = dump();
    for (const char* key : {"t", "state", "modal", "popup", "windows", "elements", "about", "events"})
        EXPECT_TRUE(d.has(key)) << key;
    EXPECT_EQ(d["state"].size(), 15u);
    for (const char* key : {"Form1.ImageBamso", "Form1.ShapeStrop", "Form1.Panel1", "Form1.LabelScore",
                            "Form1.ButtonStart", "Form1.MenuFile", "Form1.N4", "Form1.Opcje1", "Form1.MenuHelp",
                            "Form1.N1", "Form1.Koniec1", "Form1.TimerFazy", "Form1.TimerMove", "Form1.TimerMouse",
                            "AboutBox.SpeedButton1", "AboutBox.Timer1", "AboutBox.ImageSource",
                            "FormReklama.Memo1", "FormReklama.BitBtn2"})
        EXPECT_TRUE(d["elements"].has(key)) << key;
    for (const char* key : {"Form1.MainMenu1", "Form1.PopupMenu1", "Form1.PopupMenuMain", "Form1.MediaPlayer1"})
        EXPECT_FALSE(d["elements"].has(key)) << key;
    // Each kind with its own properties.
    struct Kind {
        const char* key;
        std::vector<const char*> props;
    };
    const Kind kinds[] = {
        {"Form1.ImageList",
         {"visible", "left", "top", "width", "height", "picture", "autoSize", "stretch", "transparent", "showHint"}},
        {"Form1.ShapeCel", {"visible", "left", "top", "width", "height"}},
        {"Form1.Panel1", {"visible", "left", "top", "width", "height"}},
        {"Form1.LabelScore", {"visible", "left", "top", "width", "height", "text"}},
        {"AboutBox.SpeedButton1", {"visible", "left", "top", "width", "height", "enabled", "caption"}},
        {"FormReklama.Memo1", {"visible", "text"}},
        {"Form1.N3", {"enabled", "checked", "caption"}},
        {"AboutBox.Timer1", {"enabled", "interval"}},
    };
    for (const Kind& k : kinds) {
        const Json& e = element(d, k.key);
        EXPECT_EQ(e.size(), k.props.size()) << k.key;
        for (const char* p : k.props)
            EXPECT_TRUE(e.has(p)) << k.key << "." << p;
    }
    EXPECT_EQ(element(d, "Form1.MenuFileKoniec1")["caption"].asString(), "&Close");
    EXPECT_EQ(element(d, "FormReklama.Memo1")["text"].asString().find("I recommended you my software:\r\n"), 0u);
}

// ---- Timers on virtual time -------------------------------------------------

TEST_F(Protocol, TicksDueTogetherComeInDeclarationOrder)
{
    // TimerMove and TimerMouse fall due at the same moment. The step takes
    // Bamso across the right edge into the corridor's scene; the mouse's tick,
    // declared later, already finds scene 2 and runs.
    quiet("start");
    const Json d0 = dump();
    const std::int64_t rightEdge = d0["state"]["RightEdge"].asInt();
    const std::int64_t mouseLeft = element(d0, "Form1.ImageMouse")["left"].asInt();
    const int heroLeft = static_cast<int>(rightEdge) - 23 - 10; // one step crosses the edge
    quiet("set Form1.ImageBamso.left " + str(heroLeft) + "\nset HeroX " + str(heroLeft + 23) +
          "\nset Form1.TimerMouse.interval 150\n" + clickMarker(static_cast<int>(rightEdge) + 20));
    quiet("advance 150");
    const Json d = dump();
    EXPECT_EQ(d["state"]["Scene"].asInt(), 2);
    EXPECT_TRUE(element(d, "Form1.ImageMouse")["visible"].asBool());
    EXPECT_EQ(element(d, "Form1.ImageMouse")["left"].asInt(), mouseLeft + 8);
}

TEST_F(Protocol, APauseOwesOneLateTickPerTimerAndKeepsTheGrid)
{
    // The trap of the dark chamber: at stage 8 indoors in the corridor with the
    // marker far left, the step that crosses the left edge runs the event and
    // its 500 ms pause.
    quiet("start\nset Stage 8\nset Scene 2\nset Indoors 1\nset Form1.ImageBamso.left 100\nset HeroX 123");
    const int step = 150;
    int left = 100, steps = 0;
    while (left + 23 >= 16) { // the left edge
        left -= 15;
        ++steps;
    }
    quiet(clickMarker(-5));
    quiet("advance " + str(steps * step));
    Json d = dump();
    // The pause, then one late step (from left 20, where the event put him), not three.
    EXPECT_EQ(d["t"].asInt(), steps * step + 500);
    EXPECT_EQ(events(d, "sleep"), std::vector<Json>{Json(500)});
    EXPECT_EQ(d["state"]["Stage"].asInt(), 9);
    EXPECT_EQ(d["state"]["Scene"].asInt(), 2);
    EXPECT_EQ(element(d, "Form1.ImageBamso")["left"].asInt(), 20 - 15);
    // The next step keeps the period grid of before the pause.
    const std::int64_t nextStep = (d["t"].asInt() / step + 1) * step;
    quiet("advance " + str(nextStep - d["t"].asInt() - 1));
    EXPECT_EQ(element(dump(), "Form1.ImageBamso")["left"].asInt(), 5);
    quiet("advance 1");
    d = dump();
    // -10 puts HeroX below the edge again: the event repeats.
    EXPECT_EQ(events(d, "sleep").size(), 1u);
    EXPECT_EQ(element(d, "Form1.ImageBamso")["left"].asInt(), 5);
}

TEST_F(Protocol, LateTicksComeAtOnceWhenTheHandlerWaitsInABox)
{
    // The third jar at 50 ms: the pause runs past the mouse's tick at 100, and
    // the win box opens. Its loop delivers the owed tick before anything else.
    quiet("start\nset Jars 2\nset Stage 10\nset Form1.ImageMouse.visible 1\nadvance 50\ncall DoAction");
    const Json d = dump();
    EXPECT_EQ(d["modal"]["caption"].asString(), "congratulations");
    EXPECT_EQ(d["t"].asInt(), 550);
    EXPECT_EQ(d["state"]["Scene"].asInt(), 1);
    EXPECT_FALSE(element(d, "Form1.ImageMouse")["visible"].asBool());

    // A pause in a command carried out while a box waits: its owed tick comes
    // when that command ends. The dark chamber puts Bamso into the corridor,
    // where the mouse's tick at stage 9 moves it beside the cheese.
    Session s;
    // (The window has not been laid out yet: the right edge is set by hand.)
    s.quiet("soundfile Star.wav missing\nstart\nset RightEdge 598\nset Stage 8\nset Indoors 1\ncall UpdateScene");
    const Json inBox = s.dump();
    EXPECT_EQ(inBox["t"].asInt(), 500);
    EXPECT_EQ(inBox["modal"]["icon"].asString(), "warning");
    EXPECT_EQ(element(inBox, "Form1.ImageMouse")["left"].asInt(), inBox["windows"]["Form1"]["width"].asInt() / 3);
}

TEST_F(Protocol, ClicksReachTheGameOnlyInsideItsClientArea)
{
    quiet("start");
    const Json d0 = dump();
    const std::int64_t clientWidth = d0["windows"]["Form1"]["clientWidth"].asInt();
    struct Case {
        std::int64_t x, y;
        bool walks;
    };
    const Case cases[] = {
        {kFrameLeft, kFrameTop + 10, true},
        {kFrameLeft + clientWidth - 1, kFrameTop + 10, true},
        {kFrameLeft - 1, kFrameTop + 10, false},
        {kFrameLeft + clientWidth, kFrameTop + 10, false},
        {100, kFrameTop - 1, false}, // the menu bar
        {-50, -50, false},
    };
    for (const Case& c : cases) {
        Session s;
        s.quiet("start\nclick " + str(c.x) + " " + str(c.y));
        const Json d = s.dump();
        EXPECT_EQ(element(d, "Form1.TimerMove")["enabled"].asBool(), c.walks) << c.x << " " << c.y;
        if (c.walks) {
            EXPECT_EQ(element(d, "Form1.ShapeCel")["left"].asInt(), c.x - kMarkerOffsetX);
        } else {
            EXPECT_EQ(element(d, "Form1.ShapeCel"), element(d0, "Form1.ShapeCel"));
        }
    }
}

TEST_F(Protocol, ANewIntervalRestartsTheRunningPeriodAndTheSameOneChangesNothing)
{
    quiet("start");
    const std::int64_t start = element(dump(), "Form1.ImageBamso")["left"].asInt();
    auto stepsTaken = [&] { return (start - element(dump(), "Form1.ImageBamso")["left"].asInt()) / 15; };
    quiet(clickMarker(-5) + "\nadvance 220"); // a step at 150
    ASSERT_EQ(stepsTaken(), 1);
    quiet("menu MenuOpcjeSpeed\nadvance 99");
    EXPECT_EQ(stepsTaken(), 1);
    quiet("advance 1"); // 100 after the change, not on the old 150 grid
    EXPECT_EQ(stepsTaken(), 2);
    quiet("advance 50\nmenu MenuOpcjeSpeed\nadvance 50"); // already quick: the period goes on
    EXPECT_EQ(stepsTaken(), 3);
    quiet("advance 50\n" + clickMarker(-5) + "\nadvance 50"); // a click during a walk does not restart it
    EXPECT_EQ(stepsTaken(), 4);
}

TEST_F(Protocol, ATimerWithoutAPositiveIntervalNeverTicksYetStaysEnabled)
{
    quiet("start\nset Scene 2");
    for (int interval : {0, -100}) {
        quiet("set Form1.TimerMouse.interval " + str(interval));
        const Json before = dump();
        quiet("advance 5000");
        const Json after = dump();
        EXPECT_EQ(element(after, "Form1.ImageMouse")["left"], element(before, "Form1.ImageMouse")["left"]);
        EXPECT_EQ(after["state"]["MousePhase"], before["state"]["MousePhase"]);
        EXPECT_TRUE(element(after, "Form1.TimerMouse")["enabled"].asBool());
    }
    quiet("set Form1.TimerMouse.interval 100\nadvance 99");
    EXPECT_EQ(element(dump(), "Form1.ImageMouse")["left"].asInt(), 0);
    quiet("advance 1");
    EXPECT_EQ(element(dump(), "Form1.ImageMouse")["left"].asInt(), 8);
}

TEST_F(Protocol, TheEndOfTheProgramFreezesTheReportAndTheClock)
{
    quiet("start\nadvance 1234\nmenu MenuHelpAbout");
    const Json before = dump();
    quiet("quit");
    const Json d = dump();
    EXPECT_EQ(d["events"].dump(), R"([{"help": {"file": "Bamso.hlp", "command": 2, "data": 0}}, {"quit": true}])");
    EXPECT_EQ(d["t"], before["t"]);
    EXPECT_EQ(d["state"]["SoundDir"].asString(), "");
    EXPECT_EQ(d["state"]["Scene"], before["state"]["Scene"]);
    EXPECT_EQ(d["elements"], before["elements"]);
    for (const auto& [name, w] : d["windows"].members()) {
        EXPECT_FALSE(w["visible"].asBool()) << name;
        EXPECT_FALSE(w["active"].asBool()) << name;
        EXPECT_EQ(w["left"], before["windows"][name]["left"]) << name;
    }
    EXPECT_NE(refusal("advance 10"), "");
    EXPECT_EQ(dump()["t"], before["t"]);
}

TEST_F(Protocol, CloseFromTheMenusOrTheGameWindowEndsTheProgramAfterTheEvent)
{
    const char* enders[] = {"menu MenuFileKoniec1", "close Form1", "call MenuFileKoniec1Click"};
    for (const char* ender : enders) {
        Session session;
        session.quiet("start\nmenu MenuHelpAbout");
        session.quiet(ender);
        const Json d = session.dump();
        EXPECT_EQ(events(d, "quit").size(), 1u) << ender;
        EXPECT_FALSE(d["windows"]["Form1"]["visible"].asBool()) << ender;
        EXPECT_NE(session.refusal("menu Start2"), "") << ender;
    }
}

TEST_F(Protocol, QuitWhileABoxWaitsEndsTheProgramThere)
{
    quiet("soundfile Star.wav missing\nstart\nquit");
    const Json d = dump();
    EXPECT_TRUE(d["modal"].isNull());
    // Start never went past its box: only the game window was ever made.
    EXPECT_EQ(d["windows"].size(), 1u);
    EXPECT_EQ(events(d, "quit").size(), 1u);
    EXPECT_NE(refusal("dismiss"), "");
}

} // namespace
} // namespace bamso::simtest

// The About window's animation and buttons, and the Billboard window.

#include "SimFixture.h"

#include "AboutAnim/AboutAnim.h"
#include "Reklama/Reklama.h"

namespace bamso::simtest {
namespace {

class InfoWindows : public SimTest {
protected:
    std::int64_t frameNo() { return dump()["about"]["FrameNo"].asInt(); }
};

TEST_F(InfoWindows, AboutAppearsCentredOnceAndPlaysFramesOneToFortyFourThenRests)
{
    // Odd sizes: the centring truncates, also below zero.
    for (const char* area : {"0 0 638 453", "0 0 639 454", "5 7 100 100"}) {
        SCOPED_TRACE(area);
        Session s;
        s.quiet(std::string("workarea ") + area + "\nstart\nmenu MenuHelpAbout");
        const Json d = s.dump();
        const Json& wa = d["windows"]["Form1"];
        const Json& about = d["windows"]["AboutBox"];
        EXPECT_EQ(about["width"].asInt(), 268 + 6);
        EXPECT_EQ(about["height"].asInt(), 280 + 25);
        EXPECT_EQ(about["left"].asInt(), wa["left"].asInt() + (wa["width"].asInt() - about["width"].asInt()) / 2);
        EXPECT_EQ(about["top"].asInt(), wa["top"].asInt() + (wa["height"].asInt() - about["height"].asInt()) / 2);
        EXPECT_TRUE(about["visible"].asBool());
        EXPECT_TRUE(about["active"].asBool());
        EXPECT_FALSE(d["windows"]["Form1"]["active"].asBool());
    }

    quiet("start\nmenu MenuHelpAbout");
    Json d = dump();
    EXPECT_EQ(d["about"].dump(), R"({"FrameNo": 0, "FrameWidth": 60, "FrameHeight": 60, "workBitmaps": 1})");
    EXPECT_TRUE(element(d, "AboutBox.ImageTarget")["picture"].isNull());
    quiet("advance 99");
    EXPECT_TRUE(element(dump(), "AboutBox.ImageTarget")["picture"].isNull());
    for (int frame = 1; frame <= 44; ++frame) {
        quiet(frame == 1 ? "advance 1" : "advance 100");
        d = dump();
        EXPECT_EQ(element(d, "AboutBox.ImageTarget")["picture"].asString(), "ImageSource#" + str(frame));
        EXPECT_EQ(d["about"]["FrameNo"].asInt(), frame == 44 ? 0 : frame);
        EXPECT_EQ(element(d, "AboutBox.Timer1")["enabled"].asBool(), frame < 44);
    }
    quiet("advance 1000");
    EXPECT_EQ(element(dump(), "AboutBox.ImageTarget")["picture"].asString(), "ImageSource#44");
    EXPECT_EQ(frameNo(), 0);
}

TEST_F(InfoWindows, AClickReplaysAfterARunAndChangesNothingDuringOne)
{
    quiet("start\nmenu MenuHelpAbout\nadvance 1000");
    ASSERT_EQ(frameNo(), 10);
    // The panel, its bound labels and the window's own surface replay; "email:" does nothing.
    for (const char* target : {"Panel1", "ProductName", "Version", "ImageTarget", "Label3", "Label4", "AboutBox",
                               "Label1"}) {
        quiet(std::string("press AboutBox ") + target);
        EXPECT_EQ(frameNo(), 10) << target;
    }
    quiet("advance 4000");
    ASSERT_EQ(frameNo(), 0);
    quiet("press AboutBox Label1\nadvance 500");
    EXPECT_EQ(frameNo(), 0);
    for (const char* target : {"Panel1", "Copyright", "Comments", "AboutBox"}) {
        quiet("advance 5000");
        ASSERT_EQ(frameNo(), 0);
        quiet(std::string("press AboutBox ") + target + "\nadvance 300");
        EXPECT_EQ(frameNo(), 3) << target;
    }
}

TEST_F(InfoWindows, ComingBackToAboutRestartsTheRunWithOneWorkBitmap)
{
    quiet("start\nmenu MenuHelpAbout\nadvance 1050");
    ASSERT_EQ(frameNo(), 10);
    quiet("activate Form1\nadvance 100");
    EXPECT_EQ(frameNo(), 11); // the run goes on while another window is active
    quiet("activate AboutBox");
    EXPECT_EQ(frameNo(), 0);
    quiet("advance 50"); // the timer kept its period: the next frame is the first
    EXPECT_EQ(frameNo(), 1);
    for (int i = 0; i < 20; ++i)
        quiet("activate Form1\nmenu MenuHelpAbout");
    const Json d = dump();
    EXPECT_EQ(d["about"]["workBitmaps"].asInt(), 1);
    EXPECT_EQ(d["about"]["FrameNo"].asInt(), 0);
    // Showing it again while active changes nothing.
    quiet("advance 200\nmenu MenuHelpAbout");
    EXPECT_EQ(frameNo(), 2);
}

TEST_F(InfoWindows, OkJumpsAsideAndBackAndTheWindowStays)
{
    quiet("start\nmenu MenuHelpAbout");
    struct Case {
        const char* line;
        std::int64_t ok;
        std::int64_t billboard;
    };
    const Case cases[] = {
        {"press AboutBox BitBtnOK", 162, 32},
        {"press AboutBox BitBtnOK", 32, 162},
        {"key Enter", 162, 32}, // OK has the focus
        {"key Space AboutBox", 32, 162},
        {"key Escape", 32, 162},
    };
    for (const Case& c : cases) {
        quiet(c.line);
        const Json d = dump();
        EXPECT_EQ(element(d, "AboutBox.BitBtnOK")["left"].asInt(), c.ok) << c.line;
        EXPECT_EQ(element(d, "AboutBox.BitBtnReklama")["left"].asInt(), c.billboard) << c.line;
        EXPECT_EQ(element(d, "AboutBox.BitBtnOK")["top"].asInt(), 236) << c.line;
        EXPECT_TRUE(d["windows"]["AboutBox"]["visible"].asBool()) << c.line;
    }
}

TEST_F(InfoWindows, TheBillboardTakesOverFromAboutAndKeepsItsPlaceAndText)
{
    quiet("start\nmenu MenuHelpAbout");
    const Json shown = dump();
    quiet("press AboutBox BitBtnReklama");
    Json d = dump();
    EXPECT_FALSE(d["windows"]["AboutBox"]["visible"].asBool());
    EXPECT_TRUE(d["windows"]["FormReklama"]["visible"].asBool());
    EXPECT_TRUE(d["windows"]["FormReklama"]["active"].asBool());
    EXPECT_EQ(geometry(d, "FormReklama"), (std::vector<std::int64_t>{192, 107, 328 + 6, 369 + 25}));

    // About comes back where it was, not centred over the new work area.
    quiet("workarea 0 0 800 572\nmenu MenuHelpAbout");
    d = dump();
    EXPECT_EQ(geometry(d, "AboutBox"), geometry(shown, "AboutBox"));
    EXPECT_TRUE(d["windows"]["AboutBox"]["active"].asBool());
    EXPECT_TRUE(d["windows"]["FormReklama"]["visible"].asBool());

    // Closing the active Billboard activates the topmost window left.
    quiet("activate FormReklama\nset FormReklama.Memo1.text typed by the player\nadvance 5000\npress FormReklama BitBtn2");
    d = dump();
    EXPECT_FALSE(d["windows"]["FormReklama"]["visible"].asBool());
    EXPECT_TRUE(d["windows"]["AboutBox"]["active"].asBool());
    EXPECT_EQ(d["about"]["FrameNo"].asInt(), 0);
    EXPECT_TRUE(element(d, "AboutBox.Timer1")["enabled"].asBool());

    // Alt+F4 hides About although it has no close box; the game window's
    // activation then arranges it again.
    quiet("set Form1.ImageDoor.left 0\nclose AboutBox");
    d = dump();
    EXPECT_FALSE(d["windows"]["AboutBox"]["visible"].asBool());
    EXPECT_TRUE(d["windows"]["Form1"]["active"].asBool());
    EXPECT_EQ(element(d, "Form1.ImageDoor")["left"].asInt(), d["windows"]["Form1"]["width"].asInt() / 8 * 2);

    quiet("menu Reklama1");
    d = dump();
    EXPECT_EQ(geometry(d, "FormReklama"), (std::vector<std::int64_t>{192, 107, 334, 394}));
    EXPECT_EQ(element(d, "FormReklama.Memo1")["text"].asString(), "typed by the player");
    // Its close box does the same as OK; hiding a window that is not active changes nothing else.
    quiet("activate Form1\nclose FormReklama");
    d = dump();
    EXPECT_FALSE(d["windows"]["FormReklama"]["visible"].asBool());
    EXPECT_TRUE(d["windows"]["Form1"]["active"].asBool());
}

TEST_F(InfoWindows, LinksAndHelpGoToTheShellAndTheHelpEngine)
{
    quiet("start\nmenu MenuHelpAbout\nmenu Reklama1");
    struct Case {
        const char* line;
        const char* kind;
        Json value;
    };
    const Case cases[] = {
        {"press FormReklama Button1", "shell", bamso::kMakerMail},
        {"press FormReklama Button2", "shell", bamso::kMakerDownloads},
        {"key Space", "shell", bamso::kMakerDownloads}, // the pressed button keeps the focus
        {"key F1 FormReklama", "help", Json()},
        {"press AboutBox Label5", "shell", bamso::kAuthorMail},
        {"press AboutBox Label2", "shell", bamso::kAuthorWeb},
        {"press AboutBox SpeedButton1", "help", Json()},
        {"key F1 AboutBox", "help", Json()},
        {"call FormReklama.Button1Click", "shell", bamso::kMakerMail},
    };
    for (const Case& c : cases) {
        quiet(c.line);
        const std::vector<Json> seen = events(dump(), c.kind);
        ASSERT_EQ(seen.size(), 1u) << c.line;
        if (std::string(c.kind) == "help") {
            EXPECT_EQ(seen[0].dump(), R"({"file": "Bamso.hlp", "command": 1, "data": 4})") << c.line;
        } else {
            EXPECT_EQ(seen[0], c.value) << c.line;
        }
    }
    EXPECT_EQ(std::string(bamso::kMakerMail).rfind("mailto:", 0), 0u);
    EXPECT_EQ(std::string(bamso::kAuthorMail).rfind("mailto:", 0), 0u);
}

TEST_F(InfoWindows, TheControlPressedLastHoldsTheFocusAndOnlyAButtonTakesTheKeys)
{
    // Enter and Space go to the control holding the focus: a button presses,
    // the memo keeps them for its text, and a window keeps its focus while hidden.
    struct Case {
        const char* lines;
        std::vector<Json> shell; // what the keys (and presses) handed to the shell
        std::int64_t okLeft;     // About's OK button moves each time it is pressed
    };
    const Case cases[] = {
        {"menu Reklama1\nkey Space", {bamso::kMakerMail}, 32},
        {"menu Reklama1\npress FormReklama Memo1\nkey Space", {}, 32},
        {"menu Reklama1\npress FormReklama Memo1\nkey Enter\nkey Space FormReklama", {}, 32},
        {"menu Reklama1\npress FormReklama Memo1\nclose FormReklama\nmenu Reklama1\nkey Enter", {}, 32},
        {"menu Reklama1\npress FormReklama Memo1\npress FormReklama Button2\nkey Space",
         {bamso::kMakerDownloads, bamso::kMakerDownloads}, 32},
        {"menu Reklama1\npress FormReklama Button2\npress FormReklama Memo1\nkey Enter", {bamso::kMakerDownloads}, 32},
        {"menu Reklama1\npress FormReklama Memo1\npress FormReklama Button1\nkey Enter",
         {bamso::kMakerMail, bamso::kMakerMail}, 32},
        // The panel, the picture and the window's surface take no focus.
        {"menu Reklama1\npress FormReklama Memo1\npress FormReklama Panel1\npress FormReklama Image1\n"
         "press FormReklama FormReklama\nkey Space",
         {}, 32},
        {"menu Reklama1\npress FormReklama Panel1\npress FormReklama Image1\nkey Space", {bamso::kMakerMail}, 32},
        // About: the speed button takes no focus, OK keeps it.
        {"menu MenuHelpAbout\npress AboutBox SpeedButton1\npress AboutBox Panel1\nkey Enter", {}, 162},
        // The memo's focus is the Billboard's own: About's OK still has About's.
        {"menu Reklama1\npress FormReklama Memo1\nmenu MenuHelpAbout\nkey Space", {}, 162},
    };
    for (const Case& c : cases) {
        Session s;
        s.quiet("start");
        s.quiet(c.lines);
        const Json d = s.dump();
        EXPECT_EQ(events(d, "shell"), c.shell) << c.lines;
        EXPECT_TRUE(d["modal"].isNull()) << c.lines;
        EXPECT_EQ(element(d, "AboutBox.BitBtnOK")["left"].asInt(), c.okLeft) << c.lines;
        // OK, the Billboard's default button, never closes it from the memo.
        if (std::string(c.lines).find("Reklama1") != std::string::npos &&
            std::string(c.lines).find("MenuHelpAbout") == std::string::npos) {
            EXPECT_TRUE(d["windows"]["FormReklama"]["visible"].asBool()) << c.lines;
        }
    }
}

TEST_F(InfoWindows, TheGameWindowsFocusStaysOnStart)
{
    // Nothing else in the game window takes the focus: Enter after a click on
    // the panel or the scene still presses START, a new game.
    quiet("start\nset Stage 5\npress Form1 Panel1\npress Form1 LabelScore\npress Form1 ImageUp\nclick 300 100\nkey Enter");
    EXPECT_EQ(dump()["state"]["Stage"].asInt(), 0);
}

} // namespace
} // namespace bamso::simtest

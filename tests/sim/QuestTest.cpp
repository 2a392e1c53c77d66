// The quest: each stage's command through the popup menus, and the odd cases
// where the stage alone decides what a command does.

#include "SimFixture.h"

#include <array>

namespace bamso::simtest {
namespace {

class Quest : public SimTest {};

// One row per stage of the quest: the scene to set up, the popup command to choose on an object,
// and everything the test expects afterwards. Stage 8 has no row; its repeat of the cheese is
// checked among the odd cases.
struct StageStep {
    int stage;
    // Script lines joined by newlines, run after the stage is set and before UpdateScene.
    const char* setUp; // where Bamso is, and what is shown there
    const char* object;
    const char* item;
    int nextStage;
    // Jars after the action; only the stage 10 row, where the stage wraps back to 0, expects one.
    int jarsAfter;
    bool indoorsAfter;
    // Compared as the exact text of Form1.LabelNews, including its backtick apostrophes.
    const char* news;
    const char* trophy; // with the picture of `trophyPicture`
    const char* trophyPicture;
    // The single sound event the action must produce; any other or extra sound fails the row.
    const char* sound;
    // Its enabled flag must read false afterwards; null skips the check.
    const char* disabledAfter; // the command the action switches off
};

// Stages 1 and 3 use the same Open on ImageDoor but differ in outcome: stage 1 stays outdoors with
// the closed-door news, while stage 3 ends indoors.
const StageStep kStages[] = {
    {0, "set Scene 1", "ImageList", "PopupMenu1Use", 1, 0, false, "If you are hungry, look in the human`s house!",
     "ImageListScore", "ImageList", "Star.wav", "PopupMenu1Use"},
    {1, "set Scene 3", "ImageDoor", "PopupMenu1Open", 2, 0, false, "It is closed, I must look for the key!", nullptr,
     nullptr, "Star.wav", nullptr},
    {2, "set Scene 1\nset Form1.ImageKey.visible 1", "ImageKey", "PopupMenu1Use", 3, 0, false,
     "With this key, it is ease to get to the human`s house", "ImageKeyScore", "ImageKey", "Star.wav", "PopupMenu1Use"},
    {3, "set Scene 3", "ImageDoor", "PopupMenu1Open", 4, 0, true, "A horrible place!", nullptr, nullptr, "Star.wav", nullptr},
    {4, "set Scene 2\nset Indoors 1", "ImageScroll", "PopupMenu2Use", 5, 0, true, "Mice love cheese !",
     "ImageScrollScore", "ImageScroll", "Star.wav", "PopupMenu2Use"},
    {5, "set Scene 4\nset Indoors 1", "ImageSer", "PopupMenu2Use", 6, 0, true, "It`s too high, I can`t reach!", nullptr,
     nullptr, "Star.wav", "PopupMenu2Use"},
    {6, "set Scene 3", "ImageDrabina2", "PopupMenu1Use", 7, 0, false, "Here it is", "ImageDrabinaScore", "ImageDrabina",
     "Star.wav", "PopupMenu1Use"},
    {7, "set Scene 4\nset Indoors 1", "ImageSer", "PopupMenu2Use", 8, 0, true, "The mouse should be glad!",
     "ImageSerScore", "ImageSer", "Star.wav", "PopupMenu2Use"},
    {9, "set Scene 4", "ImageCandle", "PopupMenu1Use", 10, 0, false, "Who left it?", "ImageCandleScore", "ImageCandle",
     "Star.wav", "PopupMenu1Use"},
    {10, "set Scene 1\nset Indoors 1", "ImageHoney", "PopupMenu2Use", 0, 1, false,
     "I`ve got one, but I am still hungry", "ImageHoneyScore", "ImageHoney", "oklaski.wav", "PopupMenu2Use"},
};

TEST_F(Quest, EachStagesCommandLeadsToTheNextStage)
{
    // Each row gets a fresh Session, so no row inherits stage, jars or events from another.
    for (const StageStep& c : kStages) {
        SCOPED_TRACE("stage " + str(c.stage));
        Session s;
        // The score label is set to x so the check below proves the action itself rewrote it.
        s.quiet("start\nset Stage " + str(c.stage) + "\n" + c.setUp + "\ncall UpdateScene\nset Form1.LabelScore.text x");
        s.dump();
        // play returns one entry per refused step, so an empty vector means both the right click
        // and the menu choice were accepted.
        EXPECT_EQ(play(s, std::string("rclick @") + c.object + "\nchoose " + c.item), std::vector<std::string>{});
        const Json d = s.dump();
        EXPECT_EQ(d["state"]["Stage"].asInt(), c.nextStage);
        EXPECT_EQ(d["state"]["Jars"].asInt(), c.jarsAfter);
        EXPECT_EQ(d["state"]["Indoors"].asInt(), c.indoorsAfter ? 1 : 0);
        EXPECT_EQ(element(d, "Form1.LabelNews")["text"].asString(), c.news);
        // The score is jars times 11 plus stage: the stage 6 row gives 0*11+7, so "7", and the
        // stage 10 row gives 1*11+0, so "11".
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), str(c.jarsAfter * 11 + c.nextStage));
        EXPECT_EQ(events(d, "sound"), std::vector<Json>{Json(c.sound)});
        if (c.disabledAfter) {
            EXPECT_FALSE(element(d, std::string("Form1.") + c.disabledAfter)["enabled"].asBool());
        }
        // A trophy row also requires the clicked object to be hidden. For stage 6 the clicked
        // object is ImageDrabina2 while the trophy shows the picture ImageDrabina.
        if (c.trophy) {
            const Json& t = element(d, std::string("Form1.") + c.trophy);
            EXPECT_TRUE(t["visible"].asBool());
            EXPECT_EQ(t["picture"].asString(), c.trophyPicture);
            EXPECT_FALSE(element(d, std::string("Form1.") + c.object)["visible"].asBool());
        }
    }
}

// A situation, what is done in it, and what must come of it.
struct OddCase {
    const char* what;
    // Run through play and required to raise no refusal, so every step here must be accepted.
    const char* setUp;
    const char* action;
    int stage;
    int indoors;
    const char* news;  // null: as before the action
    const char* score; // the score label; null: as before the action
    // Number of sound events expected in the final dump.
    std::size_t chimes;
    // Number of steps of the action that play reports as refused; 1 means the popup command was
    // not on offer.
    std::size_t refusals;
};

// Several setUps visit one scene, call UpdateScene, then switch to scene 3 and update again, so a
// menu item enabled in the first scene is still enabled at the window or keyhole. Rows expecting a
// refusal also expect no chime and an unchanged news and score. A score of "2" or "3" with no
// chime means the action only rewrote the label as 0*11 plus the stage.
const OddCase kOddCases[] = {
    {"Take on the window at stage 6 takes the ladder", "set Stage 6\nset Scene 3\ncall UpdateScene",
     "rclick @ImageDoor\nchoose PopupMenu1Use", 7, 0, "Here it is", "7", 1, 0},
    {"Open on the ladder at stage 6 enters the house", "set Stage 6\nset Scene 3\ncall UpdateScene",
     "rclick @ImageDrabina2\nchoose PopupMenu1Open", 6, 1, "A horrible place!", "6", 1, 0},
    {"Use on the keyhole at stage 5, once enabled in the kitchen, is the cheese's",
     "set Stage 5\nset Scene 4\nset Indoors 1\ncall UpdateScene\nset Scene 3\ncall UpdateScene",
     "rclick @ImageKeyhole\nchoose PopupMenu2Use", 6, 1, "It`s too high, I can`t reach!", "6", 1, 0},
    {"Use on the keyhole at stage 7 takes the cheese",
     "set Stage 7\nset Scene 4\nset Indoors 1\ncall UpdateScene\nset Scene 3\ncall UpdateScene",
     "rclick @ImageKeyhole\nchoose PopupMenu2Use", 8, 1, "The mouse should be glad!", "8", 1, 0},
    {"Use on the keyhole at stage 4 is disabled by the popup handler",
     "set Stage 4\nset Scene 2\nset Indoors 1\ncall UpdateScene\nset Scene 3\ncall UpdateScene",
     "rclick @ImageKeyhole\nchoose PopupMenu2Use", 4, 1, nullptr, nullptr, 0, 1},
    {"Take on the window at stage 9, once enabled in the town, takes the candle",
     "set Stage 9\nset Scene 4\ncall UpdateScene\nset Scene 3\ncall UpdateScene",
     "rclick @ImageDoor\nchoose PopupMenu1Use", 10, 0, "Who left it?", "10", 1, 0},
    {"Take on the key outside the park at stage 2 only rewrites the score",
     "set Stage 2\nset Scene 1\ncall UpdateScene\nset Scene 2\ncall UpdateScene\nset Form1.ImageKey.visible 1",
     "rclick @ImageKey\nchoose PopupMenu1Use", 2, 0, nullptr, "2", 0, 0},
    {"Open on the window at stage 2 only rewrites the score", "set Stage 2\nset Scene 3\ncall UpdateScene",
     "rclick @ImageDoor\nchoose PopupMenu1Open", 2, 0, nullptr, "2", 0, 0},
    {"At stage 0 the window is not shown, yet Open on the key in the farm is offered and only rewrites the score",
     "set Stage 0\nset Scene 3\ncall UpdateScene\nset Form1.ImageKey.visible 1",
     "rclick @ImageKey\nchoose PopupMenu1Open", 0, 0, nullptr, "0", 0, 0},
    {"Right after entering, Open on the window is still there and enters again",
     "set Stage 3\nset Scene 3\ncall UpdateScene\nrclick @ImageDoor\nchoose PopupMenu1Open",
     "rclick @ImageDoor\nchoose PopupMenu1Open", 4, 1, "A horrible place!", "4", 1, 0},
    {"Right after entering, Open on the keyhole is not there yet",
     "set Stage 3\nset Scene 3\ncall UpdateScene\nrclick @ImageDoor\nchoose PopupMenu1Open",
     "rclick @ImageKeyhole\nchoose PopupMenu2Open", 4, 1, nullptr, nullptr, 0, 1},
    {"Right after leaving, Open on the keyhole leaves again",
     "set Stage 5\nset Scene 3\nset Indoors 1\ncall UpdateScene\nrclick @ImageKeyhole\nchoose PopupMenu2Open",
     "rclick @ImageKeyhole\nchoose PopupMenu2Open", 5, 0, nullptr, nullptr, 1, 0},
    {"Right after leaving, Open on the window is not there yet",
     "set Stage 5\nset Scene 3\nset Indoors 1\ncall UpdateScene\nrclick @ImageKeyhole\nchoose PopupMenu2Open",
     "rclick @ImageDoor\nchoose PopupMenu1Open", 5, 0, nullptr, nullptr, 0, 1},
    {"Leaving keeps the news and the score label at any stage",
     "set Stage 9\nset Scene 3\nset Indoors 1\ncall UpdateScene\nset Form1.LabelNews.text kept",
     "rclick @ImageKeyhole\nchoose PopupMenu2Open", 9, 0, nullptr, nullptr, 1, 0},
    {"The cheese at stage 9 goes to its trophy and nothing else changes", "set Stage 9\nset Form1.LabelNews.text kept",
     "call TakeCheese 1", 9, 0, nullptr, nullptr, 0, 0},
    {"The cheese at stage 10 goes to its trophy and nothing else changes", "set Stage 10\nset Form1.LabelNews.text kept",
     "call TakeCheese 1", 10, 0, nullptr, nullptr, 0, 0},
    {"Stages 1 and 3 match no action: only the score", "set Stage 3", "call DoAction", 3, 0, nullptr, "3", 0, 0},
    {"Stage 8 repeats the cheese", "set Stage 8", "call DoAction", 8, 0, "The mouse should be glad!", "8", 1, 0},
    {"With sound off the letter is read in silence", "menu MenuOpcjeSoundOff\nset Scene 1",
     "rclick @ImageList\nchoose PopupMenu1Use", 1, 0, "If you are hungry, look in the human`s house!", "1", 0, 0},
};

// Each row checks stage, Indoors, news, score and chimes after one action. Unlike the first test,
// it does not check trophies or disabled items.
TEST_F(Quest, TheStageAloneDecidesWhatACommandDoes)
{
    for (const OddCase& c : kOddCases) {
        SCOPED_TRACE(c.what);
        Session s;
        // The score is set to x before setUp. A score expectation of "0" therefore shows a
        // rewrite, while null passes only if the label is the same after the action as after
        // setUp.
        s.quiet("start\nset Form1.LabelScore.text x");
        EXPECT_EQ(play(s, c.setUp), std::vector<std::string>{});
        // Taken after setUp so that null news or score means the action left those labels
        // untouched.
        const Json before = s.dump();
        EXPECT_EQ(play(s, c.action).size(), c.refusals);
        const Json d = s.dump();
        EXPECT_EQ(d["state"]["Stage"].asInt(), c.stage);
        EXPECT_EQ(d["state"]["Indoors"].asInt(), c.indoors);
        const Json& news = element(d, "Form1.LabelNews")["text"];
        // With a null expectation, the news after the action must equal the Json held before it.
        EXPECT_EQ(news, c.news ? Json(c.news) : element(before, "Form1.LabelNews")["text"]);
        const Json& score = element(d, "Form1.LabelScore")["text"];
        EXPECT_EQ(score, c.score ? Json(c.score) : element(before, "Form1.LabelScore")["text"]);
        EXPECT_EQ(events(d, "sound").size(), c.chimes);
    }
}

// At stage 9 the cheese is forced visible beside the candle. The one Use on the candle then
// advances to stage 10, moves the cheese into ImageSerScore and disables both Use items, yet
// yields a single sound event.
TEST_F(Quest, TheCandleAlsoPutsTheCheeseIntoItsTrophyWithOneChime)
{
    quiet("start\nset Stage 9\nset Scene 4\ncall UpdateScene\nset Form1.ImageSer.visible 1");
    EXPECT_TRUE(play(*this, "rclick @ImageCandle\nchoose PopupMenu1Use").empty());
    const Json d = dump();
    EXPECT_EQ(d["state"]["Stage"].asInt(), 10);
    EXPECT_FALSE(element(d, "Form1.ImageSer")["visible"].asBool());
    EXPECT_TRUE(element(d, "Form1.ImageSerScore")["visible"].asBool());
    EXPECT_EQ(element(d, "Form1.ImageSerScore")["picture"].asString(), "ImageSer");
    EXPECT_FALSE(element(d, "Form1.PopupMenu2Use")["enabled"].asBool());
    EXPECT_FALSE(element(d, "Form1.PopupMenu1Use")["enabled"].asBool());
    EXPECT_EQ(events(d, "sound").size(), 1u);
}

// Each row starts at stage 10 with a set number of jars and uses the honey indoors. All three rows
// expect a 500 sleep event and stage 0 afterwards.
TEST_F(Quest, TheHoneyStartsTheNextLevelByTheJarsEaten)
{
    struct Case {
        int jars;
        int jarsAfter;
        const char* trophy;
        bool winBox;
    };
    // Rows run 0 to 1, 1 to 2, and 2 back to 0. Only the last opens a modal box, and its third
    // trophy must still be visible after the box is dismissed.
    const Case cases[] = {{0, 1, "ImageHoneyScore", false},
                          {1, 2, "ImageHoneyScore2", false},
                          {2, 0, "ImageHoneyScore3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("jars " + str(c.jars));
        Session s;
        s.quiet("start\nset Stage 10\nset Jars " + str(c.jars) + "\nset Scene 1\nset Indoors 1\ncall UpdateScene");
        EXPECT_TRUE(play(s, "rclick @ImageHoney\nchoose PopupMenu2Use").empty());
        Json d = s.dump();
        EXPECT_EQ(events(d, "sleep"), std::vector<Json>{Json(500)});
        // The modal must be null exactly when no win box is expected.
        EXPECT_EQ(d["modal"].isNull(), !c.winBox);
        if (c.winBox) {
            // The jar count and score are read only after the box is dismissed, so a pending win
            // box is closed first.
            s.quiet("dismiss");
            d = s.dump();
        }
        EXPECT_EQ(d["state"]["Jars"].asInt(), c.jarsAfter);
        EXPECT_EQ(d["state"]["Stage"].asInt(), 0);
        // With no stage left, the score is jars times 11: one jar gives "11", two give "22", and a
        // win gives "0".
        EXPECT_EQ(element(d, "Form1.LabelScore")["text"].asString(), str(c.jarsAfter * 11));
        EXPECT_TRUE(element(d, std::string("Form1.") + c.trophy)["visible"].asBool());
    }
}

// Covers what happens to the three jar trophies after a win: the next letter clears them, but jars
// shown again on returning to the park stay visible.
TEST_F(Quest, AfterAWinTheNextLetterClearsTheJarsWhileTheThirdStillStands)
{
    struct Case {
        const char* between;
        // Expected visibility of the three jar trophies, in the order of jars below.
        std::array<bool, 3> jarsAfter;
    };
    const Case cases[] = {
        {"", {false, false, false}},
        // Away from the park and back: the third is gone; two jars shown again stay.
        {"set Scene 2\ncall UpdateScene\nset Scene 1\nset Jars 2\ncall UpdateScene", {true, true, false}},
    };
    const char* const jars[] = {"Form1.ImageHoneyScore", "Form1.ImageHoneyScore2", "Form1.ImageHoneyScore3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        Session s;
        // The three StartLevel calls and the dismiss must leave all three trophies visible, which
        // the loop below checks before any action.
        s.quiet("start\ncall StartLevel 2\ncall StartLevel 3\ncall StartLevel 4\ndismiss");
        const Json won = s.dump();
        for (const char* jar : jars)
            EXPECT_TRUE(element(won, jar)["visible"].asBool()) << jar;
        // The between script runs first, then UpdateScene and Use on the letter. The letter must
        // move the stage to 1 whatever the between script did.
        EXPECT_TRUE(play(s, std::string(c.between) + "\ncall UpdateScene\nrclick @ImageList\nchoose PopupMenu1Use").empty());
        const Json d = s.dump();
        EXPECT_EQ(d["state"]["Stage"].asInt(), 1);
        // The int index is cast to size_t for std::array, whose index type is size_t.
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(element(d, jars[j])["visible"].asBool(), c.jarsAfter[static_cast<std::size_t>(j)]) << jars[j];
    }
}

} // namespace
} // namespace bamso::simtest

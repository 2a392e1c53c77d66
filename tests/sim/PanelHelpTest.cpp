// The help page tells where the trophies and the score are. The panel grows
// with the window but its contents keep their place from its left edge; the
// page's words must hold in a small window and in a full-screen one alike.

#include "SimFixture.h"

#include <fstream>
#include <regex>
#include <sstream>

#ifndef BAMSO_HELP_SOURCE_DIR
#error "BAMSO_HELP_SOURCE_DIR must name the directory of the help pages"
#endif

namespace bamso::simtest {
namespace {

std::string pageText(const char* name)
{
    std::ifstream in(std::string(BAMSO_HELP_SOURCE_DIR) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    // One line, single blanks: the page wraps its sentences anywhere.
    return std::regex_replace(text.str(), std::regex("\\s+"), " ");
}

const char* const kTrophies[] = {"ImageCandleScore", "ImageSerScore",  "ImageDrabinaScore",
                                 "ImageScrollScore", "ImageKeyScore", "ImageListScore"};

TEST(PanelHelp, ThePageSaysWhereTrophiesAndScoreReallyStand)
{
    const std::string page = pageText("howtoplay.html");
    std::smatch span;
    ASSERT_TRUE(std::regex_search(page, span, std::regex("from about (\\d+) to (\\d+) pixels from the left edge")))
        << "the page gives no place for the trophies and the score";
    const std::int64_t from = std::stoll(span[1]), to = std::stoll(span[2]);
    constexpr std::int64_t kAbout = 10;
    // The page no longer puts them at the right, where a wide window leaves them not.
    EXPECT_EQ(page.find("score is the number at the far right"), std::string::npos);
    EXPECT_EQ(page.find("trophies</b> on the right"), std::string::npos);

    struct Screen {
        int width, height;
        bool rightEnd;  // the row ends in the right half of the panel
        bool leftOfMid; // the whole row lies left of the panel's middle
    };
    const Screen screens[] = {{638, 453, true, false}, {1024, 768, false, false}, {1920, 1080, false, true}};
    for (const Screen& sc : screens) {
        SCOPED_TRACE(str(sc.width) + " x " + str(sc.height));
        Session s;
        std::string lines = "workarea 0 0 " + str(sc.width) + " " + str(sc.height) + "\nstart\nset Score 33\ncall RefreshScore";
        for (const char* t : kTrophies)
            lines += std::string("\nset Form1.") + t + ".visible 1";
        s.quiet(lines);
        const Json d = s.dump();
        const std::int64_t panelWidth = element(d, "Form1.Panel1")["width"].asInt();
        EXPECT_EQ(panelWidth, d["windows"]["Form1"]["clientWidth"].asInt());
        std::int64_t rowLeft = panelWidth, rowRight = 0;
        for (const char* name : kTrophies) {
            const Json& e = element(d, std::string("Form1.") + name);
            rowLeft = std::min(rowLeft, e["left"].asInt());
            rowRight = std::max(rowRight, e["left"].asInt() + e["width"].asInt());
        }
        const Json& score = element(d, "Form1.LabelScore");
        EXPECT_GE(score["left"].asInt(), rowRight - kAbout) << "the score follows the last trophy";
        rowRight = std::max(rowRight, score["left"].asInt());
        EXPECT_NEAR(rowLeft, from, kAbout);
        EXPECT_NEAR(rowRight, to, kAbout);
        EXPECT_EQ(rowLeft > panelWidth / 2, sc.rightEnd);
        EXPECT_EQ(rowRight < panelWidth / 2, sc.leftOfMid);
    }
}

} // namespace
} // namespace bamso::simtest

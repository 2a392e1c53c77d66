// The stand-in for the old sans serif is chosen by how it measures.

#include "host/QtLook.h"
#include "host/StandInFont.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

namespace bamso::test {
namespace {

using host::StandInFit;

TEST(StandInFont, FitsTheOldBoxesBetterThanFontsThatLookAlike)
{
    // Lines further apart than the old ones lose the Billboard's last line,
    // whatever the widths; among fonts whose lines fit, the closer widths win.
    struct Case {
        const char* what;
        StandInFit better;
        StandInFit worse;
    };
    const Case cases[] = {
        {"same widths, lines too far apart", {12, 123}, {15, 123}},
        {"lines fit either way, widths closer", {12, 123}, {13, 137}},
        {"exact metrics", {13, 119}, {12, 123}},
        {"too tall however close the widths", {12, 140}, {16, 119}},
    };
    for (const Case& c : cases)
        EXPECT_LT(c.better.score(), c.worse.score()) << c.what;
}

TEST(StandInFont, TheInstalledChoiceShowsFiveBillboardLinesAndOldWidths)
{
    const QString family = host::standInFamily();
    ASSERT_FALSE(family.isEmpty()) << "none of the stand-ins is installed (fonts-liberation brings one)";
    const StandInFit fit = host::measureStandIn(family);
    EXPECT_LE(fit.lineSpacing, host::kOldLineSpacing) << family.toStdString();
    EXPECT_NEAR(fit.referenceWidth, host::kOldReferenceWidth, host::kOldReferenceWidth / 20) << family.toStdString();
    // What the game's texts are set in.
    EXPECT_EQ(QFontInfo(host::toQFont(kit::Font{})).family(), family);
}

} // namespace
} // namespace bamso::test

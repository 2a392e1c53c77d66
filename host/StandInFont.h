#pragma once

// The game's texts were set in "MS Sans Serif", a bitmap font of the old
// desktop that no modern one has. The stand-in is chosen by measuring the
// fonts that are installed against what the old font measured at its usual
// size, so that five lines fit the Billboard's text box and auto-sized labels
// come out close to their old widths.

#include <QString>
#include <QStringList>

namespace bamso::host {

// The old font at 8 point on a 96 dpi screen: 11-pixel characters on lines
// 13 pixels apart; "Game for Win 95, 98, Me" was 119 pixels wide in it.
inline constexpr int kOldPixelSize = 11;
inline constexpr int kOldLineSpacing = 13;
inline constexpr int kOldReferenceWidth = 119;
inline constexpr const char* kOldReferenceText = "Game for Win 95, 98, Me";

// The families tried, the likeliest first. fonts-liberation, which the game
// depends on, brings the first.
QStringList standInCandidates();

// How well a family stands in at the old size: lower is better. A family
// whose lines are further apart than the old ones cannot fit the old boxes
// and comes after every one that can.
struct StandInFit {
    int lineSpacing = 0;
    int referenceWidth = 0;
    double score() const;
    // Lines that fit and widths within 5 % of the old ones.
    bool goodEnough() const;
};
StandInFit measureStandIn(const QString& family);

// The first installed candidate that is good enough, else the best one
// (chosen once), or an empty string when none of them is installed.
QString standInFamily();

} // namespace bamso::host

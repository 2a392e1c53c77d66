/*
 * Builds the About window and plays a short animation, one 60 by 60 cell at a time, from a hidden
 * vertical strip of kAboutFrames cells. FormActivate rewinds FrameNo, sizes a work bitmap from the
 * strip and starts Timer1. Each tick then shows the next cell in ImageTarget until the run ends
 * and the timer stops. Clicks on the panel and most of its labels restart the timer. The two link
 * labels pass their addresses to the platform's shellOpen, OK trades places with the Billboard
 * button, and Billboard shows the form named FormReklama and closes this one.
 */
#include "AboutAnim/AboutAnim.h"

#include "version/Version.h"

#include <string>

namespace bamso {

namespace {
// Left edges of the two bottom buttons. BitBtnOKClick compares OK's position with kOkLeft to tell
// which side it is on, then swaps the pair.
constexpr int kOkLeft = 32;
constexpr int kBillboardLeft = 162;
} // namespace

TAboutBox::TAboutBox(kit::Application& app) : kit::Form(app, "AboutBox", "About", kit::dialogFrame, 268, 280)
{
    setPlacement(kit::Placement::CentredFirstTime);
    // The same context number 4 that SpeedButton1Click passes to the help system.
    setHelpContext(4);
    // No close box: the only way out is the Billboard button (or the window
    // manager's own close key). The pointer is a cross over the bare surface.
    setCloseBox(false);
    setSurfacePointer(kit::PointerShape::Cross);

    const kit::Font plain{"MS Sans Serif", 11, kit::colours::black, false};
    const kit::Font link{"MS Sans Serif", 11, kit::colours::blue, true};
    // Every label is parented to Panel1. The lambda reads the member when it runs, so it is only
    // used after Panel1 is made below.
    auto label = [&](const char* name, kit::Rect r, const std::string& text, kit::Font font, bool wrap = false) {
        return &make<kit::Label>(name, Panel1, r, text, std::move(font), wrap);
    };

    // Made before the panel and with no parent, so it lies on the form itself: its top of 239 is
    // below the panel's bottom at 11 + 212 = 223.
    SpeedButton1 = &make<kit::Button>("SpeedButton1", nullptr, kit::Rect{123, 239, 23, 22}, kit::ButtonStyle::Speed, "");
    SpeedButton1->setGlyph(kit::Picture{.source = "AboutHelpGlyph", .width = 18, .height = 18});
    SpeedButton1->setHandCursor(true);
    // A question mark to the eye; to a reader, the word.
    SpeedButton1->setReaderName("Help");
    // The speed button is the one graphic element on the window itself.
    setDrawingOrder({SpeedButton1});
    Panel1 = &make<kit::Panel>("Panel1", nullptr, kit::Rect{10, 11, 246, 212});
    Panel1->setBevels(kit::Bevel::Lowered, kit::Bevel::Raised);
    Panel1->setHint("Click it");
    Panel1->setShowHint(true);
    ProductName = label("ProductName", {103, 22, 68, 13}, "Product Name", plain);
    Version = label("Version", {104, 89, 77, 13}, std::string("Version:  ") + version::Number, plain);
    Copyright = label("Copyright", {7, 117, 107, 13}, "Copyright (c) Zovazo", plain);
    Comments = label("Comments", {7, 137, 137, 20}, "Zovazo", {"MS Sans Serif", 16, kit::colours::black, false}, true);
    // The hidden source holds the whole strip, and 45 cells of 60 pixels stacked give 60 * 45 =
    // 2700, the height of its bounds. Its left of 274 is past the panel's 246 width.
    ImageSource = &make<kit::Image>("ImageSource", Panel1, kit::Rect{274, 7, 60, 2700});
    ImageSource->setVisible(false);
    ImageSource->setAutoSize(true);
    ImageSource->setPicture(kit::Picture{.source = "ImageSource", .width = 60, .height = 60 * kAboutFrames});
    ImageSource->setShowHint(true);
    ImageTarget = &make<kit::Image>("ImageTarget", Panel1, kit::Rect{20, 28, 60, 60});
    ImageTarget->setShowHint(true);
    Label1 = label("Label1", {7, 163, 27, 13}, "email:", plain);
    Label2 = label("Label2", {6, 186, 169, 13}, "https://zovazo.example/", link);
    Label2->setHandCursor(true);
    Label2->setLink(kAuthorWeb);
    Label2->setHint("Visit my Web site");
    Label2->setShowHint(true);
    Label3 = label("Label3", {103, 42, 119, 13}, "Game for Win 95, 98, Me", plain);
    Label4 = label("Label4", {104, 61, 107, 24}, "Devaro Bamso", {"MS Sans Serif", 19, kit::colours::blue, false});
    Label5 = label("Label5", {38, 162, 104, 13}, "author@zovazo.example", link);
    Label5->setHandCursor(true);
    Label5->setLink(kAuthorMail);
    BitBtnOK = &make<kit::Button>("BitBtnOK", nullptr, kit::Rect{kOkLeft, 236, 75, 25}, kit::ButtonStyle::Glyph, "OK");
    BitBtnOK->setGlyph(kit::Picture{.source = "OkGlyph", .width = 16, .height = 16});
    BitBtnOK->setDefault(true);
    BitBtnReklama = &make<kit::Button>("BitBtnReklama", nullptr, kit::Rect{kBillboardLeft, 236, 75, 25},
                                       kit::ButtonStyle::Glyph, "Billboard");
    BitBtnReklama->setGlyph(kit::Picture{.source = "AboutSunGlyph", .width = 32, .height = 16});
    // Created stopped; in this file only FormActivate and Panel1Click start it.
    Timer1 = &makeTimer("Timer1", 100);

    // One replay handler serves the window, the panel and most of what is on it.
    const auto replay = [this] { Panel1Click(); };
    // Label1, Label2, Label5 and ImageSource are not in the list below; the two link labels get
    // their own handlers.
    onClick = replay;
    for (kit::Element* e : std::initializer_list<kit::Element*>{Panel1, ProductName, Version, Copyright, Comments,
                                                                 ImageTarget, Label3, Label4})
        e->onClick = replay;
    Label2->onClick = [this] { Label2Click(); };
    Label5->onClick = [this] { Label5Click(); };
    BitBtnOK->onClick = [this] { BitBtnOKClick(); };
    BitBtnReklama->onClick = [this] { BitBtnReklamaClick(); };
    SpeedButton1->onClick = [this] { SpeedButton1Click(); };
    Timer1->onTimer = [this] { Timer1Timer(); };
    onActivate = [this] { FormActivate(); };
    setFocus(BitBtnOK);
}

void TAboutBox::FormActivate()
{
    // Every activation rewinds to the start and remakes the work bitmap, so the animation replays
    // each time the window comes forward.
    FrameNo = 0;
    // One work bitmap at a time: the new one replaces the last activation's.
    FrameBitmap = std::make_unique<WorkBitmap>();
    const kit::OptionalPicture& strip = ImageSource->picture();
    // With no picture in ImageSource both sizes fall to 0. With the strip they are 60 and 2700, so
    // FrameHeight comes out as 2700 / 45 = 60.
    FrameBitmap->height = strip ? strip->height : 0;
    FrameBitmap->width = strip ? strip->width : 0;
    FrameWidth = FrameBitmap->width;
    FrameHeight = FrameBitmap->height / kAboutFrames;
    Timer1->start();
}

void TAboutBox::Timer1Timer()
{
    // FrameNo goes up before it is used, so the first tick after an activation shows cell 1, not
    // cell 0.
    ++FrameNo;
    // A tick can only come after an activation has made the work bitmap.
    if (FrameBitmap) {
        FrameBitmap->frame = FrameNo;
        ImageTarget->setPicture(kit::Picture{.source = "ImageSource",
                                             .role = kit::PictureRole::Bitmap,
                                             .width = FrameBitmap->width,
                                             .height = FrameBitmap->height,
                                             .cell = kit::StripCell{.index = FrameNo, .count = kAboutFrames}});
    }
    // The run ends when FrameNo reaches 44, so cells 1 to 44 are shown one per tick. FrameNo then
    // returns to 0 and Timer1 waits for the next activation or click.
    if (FrameNo > 43) {
        FrameNo = 0;
        Timer1->stop();
    }
}

void TAboutBox::Panel1Click()
{
    // Carries on from the current FrameNo. After a finished run that is 0, so the whole sequence
    // plays again.
    Timer1->start();
}

void TAboutBox::BitBtnOKClick()
{
    // OK jumps aside instead of closing the window.
    const bool okOnLeft = BitBtnOK->left() == kOkLeft;
    // Example: OK at 32 moves to 162 and Billboard to 32, and a second click puts both back. Any
    // OK position other than 32 counts as the right side.
    BitBtnOK->setLeft(okOnLeft ? kBillboardLeft : kOkLeft);
    BitBtnReklama->setLeft(okOnLeft ? kOkLeft : kBillboardLeft);
}

void TAboutBox::BitBtnReklamaClick()
{
    // The Billboard form is found by its name. If the application has none, this window still
    // closes.
    if (kit::Form* billboard = app().form("FormReklama"))
        billboard->show();
    close();
}

void TAboutBox::SpeedButton1Click()
{
    app().helpCommand(kit::help::Context, 4);
}

void TAboutBox::Label5Click()
{
    platform().shellOpen(kAuthorMail);
}

void TAboutBox::Label2Click()
{
    platform().shellOpen(kAuthorWeb);
}

} // namespace bamso

/*
 * Builds the Billboard window: a raised panel holding a picture, a five-line memo and two link
 * buttons, with an OK button below the panel. The link buttons pass kMakerMail and kMakerDownloads
 * to the platform's shellOpen, and OK only closes the window.
 */
#include "Reklama/Reklama.h"

namespace bamso {

TFormReklama::TFormReklama(kit::Application& app)
    : kit::Form(app, "FormReklama", "Billboard", kit::dialogFrame, 328, 369)
{
    // A fixed position kept as designed, unlike the About window, which is centred the first time
    // it opens.
    setPosition(192, 107);
    setPlacement(kit::Placement::AsDesigned);
    setHelpContext(4);

    const kit::Font link{"MS Sans Serif", 11, kit::colours::blue, true};

    Panel1 = &make<kit::Panel>("Panel1", nullptr, kit::Rect{8, 9, 310, 321});
    Panel1->setBevels(kit::Bevel::Raised, kit::Bevel::None, 4);
    Image1 = &make<kit::Image>("Image1", Panel1, kit::Rect{5, 5, 300, 197});
    Image1->setAutoSize(true);
    Image1->setPicture(kit::Picture{.source = "Image1", .width = 300, .height = 197});
    Button1 = &make<kit::Button>("Button1", Panel1, kit::Rect{52, 292, 54, 20}, kit::ButtonStyle::Push, "e-mail");
    Button1->setHint("send me email");
    Button1->setShowHint(true);
    Button1->setHandCursor(true);
    Button1->setFont(link);
    Button2 = &make<kit::Button>("Button2", Panel1, kit::Rect{173, 292, 99, 20}, kit::ButtonStyle::Push,
                                 "download site");
    Button2->setHint("Visit my Web Site");
    Button2->setShowHint(true);
    Button2->setHandCursor(true);
    Button2->setFont(link);
    // The memo is given its five lines at creation and uses the menu colour as its background.
    Memo1 = &make<kit::Memo>("Memo1", Panel1, kit::Rect{4, 206, 300, 76},
                             std::vector<std::string>{
                                 "I recommended you my software:",
                                 // Short enough that all five lines fit the box unwrapped.
                                 "Hedgehog Harvest - arcade game, shareware",
                                 "Puzzle Box - logic puzzles, freeware",
                                 "Little Painter - drawing for children, freeware",
                                 "Tidy Disk - disk cleaning utility, shareware",
                             },
                             kit::colours::menu);
    // OK sits outside the panel: the panel ends at 9 + 321 = 330, and the button starts at 338.
    BitBtn2 = &make<kit::Button>("BitBtn2", nullptr, kit::Rect{122, 338, 75, 25}, kit::ButtonStyle::Glyph, "OK");
    BitBtn2->setGlyph(kit::Picture{.source = "OkGlyph", .width = 16, .height = 16});
    BitBtn2->setDefault(true);

    Button1->onClick = [this] { Button1Click(); };
    Button2->onClick = [this] { Button2Click(); };
    BitBtn2->onClick = [this] { BitBtn2Click(); };
    // Focus starts on the e-mail button, while BitBtn2 is the default button.
    setFocus(Button1);
}

void TFormReklama::Button1Click()
{
    platform().shellOpen(kMakerMail);
}

void TFormReklama::Button2Click()
{
    platform().shellOpen(kMakerDownloads);
}

void TFormReklama::BitBtn2Click()
{
    close();
}

} // namespace bamso

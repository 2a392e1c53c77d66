// The game window as it is built: every element with its place, picture and
// settings, the menus and the timers. FormCreate then sets up the first game.

#include "UnitBamso/UnitBamso.h"

namespace bamso {

using kit::PictureRole;
using kit::Rect;

namespace {

// A picture description with the Bitmap role. Width and height are the picture's own size, and
// stretched images scale it into their bounds, as with the 640 by 139 backgrounds shown in 150 by
// 50 boxes.
kit::Picture bitmap(const char* source, int w, int h) { return {.source = source, .role = PictureRole::Bitmap, .width = w, .height = h}; }

// Like bitmap but with the Metafile role, used for the hero's frames and several scene objects.
kit::Picture metafile(const char* source, int w, int h) { return {.source = source, .role = PictureRole::Metafile, .width = w, .height = h}; }

// Settings for one image. Fields a spec leaves out keep these defaults, so an image is hidden,
// unstretched, opaque and not auto-sized unless told otherwise.
struct ImageSpec {
    Rect bounds;
    kit::OptionalPicture picture;
    bool stretch = false;
    bool autoSize = false;
    bool transparent = false;
    bool visible = false;
    // Must stay a non-null string, because the image lambda reads its first character.
    const char* hint = "";
};

} // namespace

TForm1::TForm1(kit::Application& app) : kit::Form(app, "Form1", "Zovazo Bamso", kit::mainWindowFrame, 632, 409)
{
    setPosition(101, 111);
    setColour(kit::colours::silver);
    setHelpContext(1);
    setPlacement(kit::Placement::OverWorkArea);
    setFrameStyle(kit::FrameStyle::Main);
    // Elements first, then menus, since buildMenus attaches popups to images and to the panel made
    // here. FormCreate runs last so everything it touches already exists.
    buildDescription();
    buildMenus();
    FormCreate();
}

void TForm1::buildDescription()
{
    // Makes one image, on the form when parent is nullptr or else on that panel. It applies each
    // spec field in turn and returns the element's address.
    auto image = [this](const char* name, const ImageSpec& s, kit::Panel* parent = nullptr) {
        kit::Image& i = make<kit::Image>(name, parent, s.bounds);
        i.setPicture(s.picture);
        i.setStretch(s.stretch);
        i.setAutoSize(s.autoSize);
        i.setTransparent(s.transparent);
        i.setVisible(s.visible);
        i.setHint(s.hint);
        // The hint shows only when it is non-empty: ImageKey's "Key" shows, while ImagePark, with
        // the default empty hint, shows none.
        i.setShowHint(*s.hint != '\0');
        return &i;
    };
    // The hero's pictures: stores in a row, each a metafile of its own size.
    struct HeroFrame {
        const char* name;
        int left, boxWidth, w, h;
    };
    // Thirteen entries, indices 0 to 12. Each store is a box at top 8, 30 high and 25 wide (27 for
    // entry 4). w and h are the metafile's own size, from 40 to 52 wide and 67 to 70 high.
    static const HeroFrame heroFrames[] = {
        {"ImageBamso0", 88, 25, 46, 69},   {"ImageBamso1", 117, 25, 50, 69},  {"ImageBamso2", 147, 25, 51, 67},
        {"ImageBamso3", 176, 25, 46, 69},  {"ImageBamso4", 206, 27, 50, 69},  {"ImageBamso5", 235, 25, 52, 69},
        {"ImageBamso6", 265, 25, 46, 68},  {"ImageBamso7", 294, 25, 50, 69},  {"ImageBamso8", 323, 25, 47, 69},
        {"ImageBamso9", 353, 25, 41, 70},  {"ImageBamso10", 380, 25, 50, 70}, {"ImageBamso11", 409, 25, 45, 69},
        {"ImageBamso12", 438, 25, 40, 70},
    };
    // n must be 0 to 12. Each store is stretched into its box and stays hidden, because the spec
    // leaves visible false.
    auto heroStore = [&](int n) {
        const HeroFrame& f = heroFrames[n];
        return image(f.name,
                     {.bounds = {f.left, 8, f.boxWidth, 30}, .picture = metafile(f.name, f.w, f.h), .stretch = true});
    };

    // Declaration order.
    ImageBamso1 = heroStore(1);
    ImageBamso2 = heroStore(2);
    ImageBamso3 = heroStore(3);
    ImageBamso4 = heroStore(4);
    ImageBamso5 = heroStore(5);
    ImageBamso6 = heroStore(6);
    // The hero himself, visible and auto-sized, starting with entry 0's 46 by 69 metafile. That
    // matches the nominal height of 69 that ArrangeWindow uses to stand him on the ground
    // outdoors.
    ImageBamso = image(
        "ImageBamso",
        {.bounds = {416, 153, 46, 69}, .picture = metafile("ImageBamso0", 46, 69), .autoSize = true, .visible = true});
    // Timers are made stopped. TimerFazy has interval 200, TimerMove 150 and TimerMouse 100, and
    // only TimerMouse is started in this file.
    TimerFazy = &makeTimer("TimerFazy", 200);
    ImageBamso7 = heroStore(7);
    ImageBamso8 = heroStore(8);
    ImageBamso9 = heroStore(9);
    ImageBamso10 = heroStore(10);
    ImageBamso11 = heroStore(11);
    ImageBamso12 = heroStore(12);
    // A solid red circle, 5 by 5, at the top-left corner.
    ShapeCel = &make<kit::Shape>("ShapeCel", nullptr, Rect{8, 8, 5, 5}, kit::ShapeType::Circle, kit::FillStyle::Solid,
                                 kit::colours::red);
    TimerMove = &makeTimer("TimerMove", 150);
    ImageBamso0 = heroStore(0);
    // Its top of 368 plus its height of 41 reaches the window's 409, and its width is the full
    // 632. START, LabelNews, LabelScore and most score images are its children.
    Panel1 = &make<kit::Panel>("Panel1", nullptr, Rect{0, 368, 632, 41});
    Panel1->setAlign(kit::Align::Bottom);
    Panel1->setBevels(kit::Bevel::Raised, kit::Bevel::None);
    // The hatched band between the outdoor and indoor areas. ArrangeWindow later sets its width
    // and top, and that top becomes StripTop.
    ShapeStrop = &make<kit::Shape>("ShapeStrop", nullptr, Rect{1, 224, 529, 17}, kit::ShapeType::Rectangle,
                                   kit::FillStyle::RisingHatch, kit::colours::black);
    // The four outdoor backgrounds, each a 640 by 139 bitmap shrunk into a hidden 150 by 50 box in
    // a row at top 332. ImageTown starts at -2.
    ImagePark =
        image("ImagePark", {.bounds = {318, 332, 150, 50}, .picture = bitmap("ImagePark", 640, 139), .stretch = true});
    ImageSchool = image("ImageSchool",
                        {.bounds = {478, 332, 150, 50}, .picture = bitmap("ImageSchool", 640, 139), .stretch = true});
    ImageTown =
        image("ImageTown", {.bounds = {-2, 332, 150, 50}, .picture = bitmap("ImageTown", 640, 139), .stretch = true});
    ImageFarm =
        image("ImageFarm", {.bounds = {158, 332, 150, 50}, .picture = bitmap("ImageFarm", 640, 139), .stretch = true});
    // ImageUp and ImageDown are visible but start with no picture. ArrangeWindow fits them above
    // and below ShapeStrop, and their clicks go to FormClick.
    ImageUp = image("ImageUp", {.bounds = {1, 1, 377, 105}, .picture = std::nullopt, .stretch = true, .visible = true});
    // The four indoor backgrounds, 640 by 238 bitmaps in hidden 145 by 65 boxes at top 256.
    ImageKomorka = image("ImageKomorka",
                         {.bounds = {0, 256, 145, 65}, .picture = bitmap("ImageKomorka", 640, 238), .stretch = true});
    ImageKorytarz =
        image("ImageKorytarz",
              {.bounds = {160, 256, 145, 65}, .picture = bitmap("ImageKorytarz", 640, 238), .stretch = true});
    ImagePiwnica = image("ImagePiwnica",
                         {.bounds = {320, 256, 145, 65}, .picture = bitmap("ImagePiwnica", 640, 238), .stretch = true});
    ImageKuchnia = image("ImageKuchnia",
                         {.bounds = {480, 256, 145, 65}, .picture = bitmap("ImageKuchnia", 640, 238), .stretch = true});
    ImageDown =
        image("ImageDown", {.bounds = {2, 137, 377, 105}, .picture = std::nullopt, .stretch = true, .visible = true});
    // The one push button on the panel; setFocus at the end of buildDescription gives it the
    // keyboard focus.
    ButtonStart = &make<kit::Button>("ButtonStart", Panel1, Rect{19, 10, 74, 25}, kit::ButtonStyle::Push, "START");
    ButtonStart->setHint("Begin");
    ButtonStart->setShowHint(true);
    ImageKey =
        image("ImageKey",
              {.bounds = {16, 104, 33, 17}, .picture = metafile("ImageKey", 82, 23), .stretch = true, .hint = "Key"});
    // Score images are children of Panel1. They are visible but empty, with hints naming what each
    // stands for.
    ImageKeyScore =
        image("ImageKeyScore",
              {.bounds = {540, 13, 41, 17}, .picture = std::nullopt, .stretch = true, .visible = true, .hint = "Key"},
              Panel1);
    // Its hint reads "Window", and like ImageList it shows the hand cursor.
    ImageDoor =
        image("ImageDoor",
              {.bounds = {139, 52, 22, 17}, .picture = bitmap("ImageDoor", 8, 12), .stretch = true, .hint = "Window"});
    ImageDoor->setHandCursor(true);
    // Starts empty and only 4 wide, in red on the panel next to START.
    LabelNews = &make<kit::Label>("LabelNews", Panel1, Rect{101, 11, 4, 20}, "",
                                  kit::Font{"MS Sans Serif", 16, kit::colours::red, false});
    // One of the few scene objects visible from the start. Its hint asks for a right click, which
    // opens PopupMenu1, set in buildMenus.
    ImageList = image("ImageList", {.bounds = {62, 55, 14, 10},
                                    .picture = bitmap("ImageList", 61, 32),
                                    .stretch = true,
                                    .visible = true,
                                    .hint = "To read out, click it right mouse button - menu appear"});
    ImageList->setHandCursor(true);
    ImageListScore =
        image("ImageListScore",
              {.bounds = {587, 8, 31, 22}, .picture = std::nullopt, .stretch = true, .visible = true, .hint = "Letter"},
              Panel1);
    ImageKeyhole = image(
        "ImageKeyhole",
        {.bounds = {177, 51, 9, 15}, .picture = metafile("ImageKeyhole", 13, 23), .stretch = true, .hint = "closed"});
    ImageMouse1 =
        image("ImageMouse1", {.bounds = {40, 8, 41, 17}, .picture = bitmap("ImageMouse1", 189, 61), .stretch = true});
    ImageMouse2 =
        image("ImageMouse2", {.bounds = {41, 32, 41, 17}, .picture = bitmap("ImageMouse2", 186, 58), .stretch = true});
    // Visible and transparent but with no picture yet. ArrangeWindow stands it on PanelTop by its
    // own height.
    ImageMouse = image("ImageMouse", {.bounds = {496, 112, 81, 25},
                                      .picture = std::nullopt,
                                      .stretch = true,
                                      .transparent = true,
                                      .visible = true,
                                      .hint = "mouse"});
    TimerMouse = &makeTimer("TimerMouse", 100);
    ImageDrabina = image("ImageDrabina", {.bounds = {480, 144, 105, 105},
                                          .picture = metafile("ImageDrabina", 185, 316),
                                          .stretch = true,
                                          .transparent = true});
    // Auto-sized, so it takes its bitmap's 32 by 32, the same as its bounds.
    ImageScroll = image("ImageScroll", {.bounds = {8, 17, 32, 32},
                                        .picture = bitmap("ImageScroll", 32, 32),
                                        .autoSize = true,
                                        .transparent = true,
                                        .hint = "good advice"});
    ImageScrollScore = image("ImageScrollScore",
                             {.bounds = {498, 4, 33, 33},
                              .picture = std::nullopt,
                              .stretch = true,
                              .transparent = true,
                              .visible = true,
                              .hint = "Hints"},
                             Panel1);
    ImageSer =
        image("ImageSer",
              {.bounds = {4, 52, 46, 31}, .picture = metafile("ImageSer", 46, 31), .autoSize = true, .hint = "cheese"});
    ImageDrabina2 = image("ImageDrabina2",
                          {.bounds = {278, 75, 38, 57}, .picture = std::nullopt, .stretch = true, .hint = "Ladder"});
    ImageDrabinaScore =
        image("ImageDrabinaScore",
              {.bounds = {461, 3, 31, 33}, .picture = std::nullopt, .stretch = true, .visible = true, .hint = "Ladder"},
              Panel1);
    ImageSerScore =
        image("ImageSerScore",
              {.bounds = {416, 4, 39, 32}, .picture = std::nullopt, .stretch = true, .visible = true, .hint = "Cheese"},
              Panel1);
    ImageCandle = image(
        "ImageCandle",
        {.bounds = {103, 49, 23, 21}, .picture = metafile("ImageCandle", 60, 57), .stretch = true, .hint = "Candle"});
    // Unlike the other score images, this one starts hidden, because its spec leaves visible
    // false.
    ImageCandleScore =
        image("ImageCandleScore",
              {.bounds = {376, 4, 36, 35}, .picture = std::nullopt, .stretch = true, .hint = "Candle"}, Panel1);
    ImageHoney = image("ImageHoney", {.bounds = {204, 45, 29, 31},
                                      .picture = metafile("ImageHoney", 43, 39),
                                      .stretch = true,
                                      .transparent = true,
                                      .hint = "Honey"});
    // Starts at "0" in aqua at the panel's right end: 621 + 7 = 628 is within the 632 width.
    LabelScore = &make<kit::Label>("LabelScore", Panel1, Rect{621, 13, 7, 16}, "0",
                                   kit::Font{"MS Sans Serif", 13, kit::colours::aqua, false});
    // The number alone says nothing to someone who cannot see where it stands.
    LabelScore->setSpokenName("Score");
    // Three visible but empty jar images in a row at top 80. ArrangeWindow later sets them side by
    // side after ImageKey and stands each on StripTop by its own height.
    ImageHoneyScore = image("ImageHoneyScore", {.bounds = {87, 80, 47, 49},
                                                .picture = std::nullopt,
                                                .stretch = true,
                                                .visible = true,
                                                .hint = "Your first honey jar"});
    ImageHoneyScore2 = image("ImageHoneyScore2", {.bounds = {144, 80, 57, 49},
                                                  .picture = std::nullopt,
                                                  .stretch = true,
                                                  .visible = true,
                                                  .hint = "Your second honey jar"});
    ImageHoneyScore3 = image("ImageHoneyScore3", {.bounds = {208, 80, 57, 49},
                                                  .picture = std::nullopt,
                                                  .stretch = true,
                                                  .visible = true,
                                                  .hint = "Your third honey jar"});

    // The START button's click and the scene's own clicks.
    ButtonStart->onClick = [this] { ButtonStartClick(); };
    // The two scene areas and the hero share FormClick with the form itself.
    for (kit::Image* i : {ImageUp, ImageDown, ImageBamso})
        i->onClick = [this] { FormClick(); };
    onClick = [this] { FormClick(); };
    // Activation and resizing both run ArrangeWindow, so the layout follows every size change.
    onActivate = [this] { FormActivate(); };
    onResize = [this] { FormResize(); };
    TimerFazy->onTimer = [this] { TimerFazyTimer(); };
    TimerMove->onTimer = [this] { TimerMoveTimer(); };
    TimerMouse->onTimer = [this] { TimerMouseTimer(); };
    // The mouse runs from the moment the window is built.
    TimerMouse->start();
    // START keeps the keyboard focus while the window is active.
    setFocus(ButtonStart);

    // Each element is drawn over the ones before it; the panel covers them all.
    setDrawingOrder({ImageDown,    ImageUp,      ImageTown,       ImageSchool,   ImagePark,        ImageBamso1,
                     ImageBamso2,  ImageBamso3,  ImageBamso4,     ImageBamso5,   ImageBamso6,      ImageBamso7,
                     ImageBamso8,  ImageBamso9,  ImageBamso10,    ImageBamso11,  ImageBamso12,     ShapeCel,
                     ImageBamso0,  ShapeStrop,   ImageFarm,       ImageKorytarz, ImagePiwnica,     ImageKuchnia,
                     ImageKey,     ImageDoor,    ImageList,       ImageKeyhole,  ImageMouse1,      ImageMouse2,
                     ImageMouse,   ImageDrabina, ImageScroll,     ImageSer,      ImageDrabina2,    ImageCandle,
                     ImageKomorka, ImageHoney,   ImageHoneyScore, ImageBamso,    ImageHoneyScore2, ImageHoneyScore3});
}

void TForm1::buildMenus()
{
    // The bar is made and set as the main menu before its items are added.
    MainMenu1 = &makeMenu("MainMenu1", kit::Menu::Kind::Bar);
    setMainMenu(*MainMenu1);
    // Moves the handler into the item's onClick, replacing whatever it held.
    auto bind = [](kit::MenuItem* item, std::function<void()> handler) { item->onClick = std::move(handler); };

    MenuFile = &MainMenu1->add("MenuFile", "&File");
    Start2 = &MenuFile->add("Start2", "Start");
    N4 = &MenuFile->add("N4", "-");
    MenuFileKoniec1 = &MenuFile->add("MenuFileKoniec1", "&Close");

    Opcje1 = &MainMenu1->add("Opcje1", "Option");
    MenuOpcjeSoundOff = &Opcje1->add("MenuOpcjeSoundOff", "Sound OFF");
    MenuOpcjeSoundOn = &Opcje1->add("MenuOpcjeSoundOn", "Sound ON");
    prdko1 = &Opcje1->add("prdko1", "-");
    MenuOpcjeSpeed = &Opcje1->add("MenuOpcjeSpeed", "Quick Bamso");
    MenuOpcjeSlow = &Opcje1->add("MenuOpcjeSlow", "Slow Bamso");
    N3 = &Opcje1->add("N3", "-");
    MenuOpcjeHint = &Opcje1->add("MenuOpcjeHint", "Hints");
    // The two sound items share group 1 and the two speed items group 2, each with the flag set.
    // The separators and Hints join a group with the flag clear.
    MenuOpcjeSoundOff->setGroup(1, true);
    MenuOpcjeSoundOn->setGroup(1, true);
    prdko1->setGroup(1, false);
    MenuOpcjeSpeed->setGroup(2, true);
    MenuOpcjeSlow->setGroup(2, true);
    N3->setGroup(2, false);
    MenuOpcjeHint->setGroup(2, false);
    // Initial checks: sound on, slow speed and hints shown.
    MenuOpcjeSoundOn->setChecked(true);
    MenuOpcjeSlow->setChecked(true);
    MenuOpcjeHint->setChecked(true);

    MenuHelp = &MainMenu1->add("MenuHelp", "&Help");
    Legenda1 = &MenuHelp->add("Legenda1", "Story");
    MenuHelpPomoc = &MenuHelp->add("MenuHelpPomoc", "&Help");
    MenuHelpAbout = &MenuHelp->add("MenuHelpAbout", "&About");
    Reklama1 = &MenuHelp->add("Reklama1", "Billboard");

    // Take starts enabled and Open disabled. PopupMenu1Popup runs each time the menu opens.
    PopupMenu1 = &makeMenu("PopupMenu1", kit::Menu::Kind::Popup);
    PopupMenu1Use = &PopupMenu1->add("PopupMenu1Use", "Take");
    PopupMenu1Open = &PopupMenu1->add("PopupMenu1Open", "Open");
    PopupMenu1Open->setEnabled(false);
    PopupMenu1->onPopup = [this] { PopupMenu1Popup(); };

    PopupMenu2 = &makeMenu("PopupMenu2", kit::Menu::Kind::Popup);
    PopupMenu2Open = &PopupMenu2->add("PopupMenu2Open", "Open");
    PopupMenu2Use = &PopupMenu2->add("PopupMenu2Use", "Use");
    // Nothing in this file enables these two items; PopupMenu2Popup runs each time the menu opens.
    PopupMenu2Open->setEnabled(false);
    PopupMenu2Use->setEnabled(false);
    PopupMenu2->onPopup = [this] { PopupMenu2Popup(); };

    PopupMenuMain = &makeMenu("PopupMenuMain", kit::Menu::Kind::Popup);
    Start1 = &PopupMenuMain->add("Start1", "Start");
    N1 = &PopupMenuMain->add("N1", "-");
    Pomoc1 = &PopupMenuMain->add("Pomoc1", "Help");
    N2 = &PopupMenuMain->add("N2", "-");
    Koniec1 = &PopupMenuMain->add("Koniec1", "Close");

    // One popup serves each group, so PopupMenu1Popup and its item handlers work for all five
    // images here, and PopupMenu2's for the four below.
    for (kit::Image* i : {ImageList, ImageDoor, ImageKey, ImageDrabina2, ImageCandle})
        i->setPopupMenu(PopupMenu1);
    for (kit::Image* i : {ImageKeyhole, ImageScroll, ImageSer, ImageHoney})
        i->setPopupMenu(PopupMenu2);
    // The panel's right-click menu offers Start, Help and Close.
    Panel1->setPopupMenu(PopupMenuMain);

    // Each menu item is bound to a form method. Several popup items reuse the main menu's
    // handlers, as the last lines show.
    bind(Start2, [this] { Start2Click(); });
    bind(MenuFileKoniec1, [this] { MenuFileKoniec1Click(); });
    bind(MenuOpcjeSoundOff, [this] { MenuOpcjeSoundOffClick(); });
    bind(MenuOpcjeSoundOn, [this] { MenuOpcjeSoundOnClick(); });
    bind(MenuOpcjeSpeed, [this] { MenuOpcjeSpeedClick(); });
    bind(MenuOpcjeSlow, [this] { MenuOpcjeSlowClick(); });
    bind(MenuOpcjeHint, [this] { MenuOpcjeHintClick(); });
    bind(Legenda1, [this] { Legenda1Click(); });
    bind(MenuHelpPomoc, [this] { MenuHelpPomocClick(); });
    bind(MenuHelpAbout, [this] { MenuHelpAboutClick(); });
    bind(Reklama1, [this] { Reklama1Click(); });
    bind(PopupMenu1Use, [this] { PopupMenu1UseClick(); });
    bind(PopupMenu1Open, [this] { PopupMenu1OpenClick(); });
    bind(PopupMenu2Open, [this] { PopupMenu2OpenClick(); });
    bind(PopupMenu2Use, [this] { PopupMenu2UseClick(); });
    // Start1 runs the same handler as the START button, not Start2Click. Koniec1 reuses File,
    // Close's handler.
    bind(Start1, [this] { ButtonStartClick(); });
    bind(Pomoc1, [this] { Pomoc1Click(); });
    bind(Koniec1, [this] { MenuFileKoniec1Click(); });
}

} // namespace bamso

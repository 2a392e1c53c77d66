#pragma once

// Program start and end: the application object and the three windows, made in
// a fixed order and destroyed together.

#include "AboutAnim/AboutAnim.h"
#include "Reklama/Reklama.h"
#include "UnitBamso/UnitBamso.h"
#include "toolkit/Application.h"

#include <memory>

namespace bamso {

class Program {
public:
    explicit Program(kit::Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Title, help file, then the game window (its FormCreate may wait on a
    // box), the About window and the Billboard window, in that order.
    void create();
    // The game window appears over the work area and becomes active.
    void showMainWindow();
    // Destroys the windows, stops a playing sound and closes the help viewer.
    void shutDown();

    kit::Application app;
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TFormReklama> FormReklama;

private:
    bool shutDown_ = false;
};

inline constexpr const char* kTitle = "Zovazo Bamso";
inline constexpr const char* kHelpFile = "Bamso.hlp";

} // namespace bamso

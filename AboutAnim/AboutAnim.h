#pragma once

// The About window: name, version and links over a little animation of Bamso.

#include "toolkit/Form.h"

#include <cstdint>
#include <memory>

namespace bamso {

// The bitmap each tick copies one frame into. Only its top frame-sized area is
// ever drawn into or seen.
struct WorkBitmap {
    int width = 0;
    int height = 0;
    int frame = -1; // the strip frame last copied in, -1 for none
};

class TAboutBox : public kit::Form {
public:
    explicit TAboutBox(kit::Application& app);

    kit::Panel* Panel1 = nullptr;
    kit::Label* ProductName = nullptr;
    kit::Label* Version = nullptr;
    kit::Label* Copyright = nullptr;
    kit::Label* Comments = nullptr;
    kit::Image* ImageSource = nullptr;
    kit::Image* ImageTarget = nullptr;
    kit::Timer* Timer1 = nullptr;
    kit::Button* BitBtnOK = nullptr;
    kit::Button* BitBtnReklama = nullptr;
    kit::Label* Label1 = nullptr;
    kit::Label* Label2 = nullptr;
    kit::Label* Label3 = nullptr;
    kit::Label* Label4 = nullptr;
    kit::Button* SpeedButton1 = nullptr;
    kit::Label* Label5 = nullptr;

    void Timer1Timer();
    void FormActivate();
    void Panel1Click();
    void BitBtnOKClick();
    void BitBtnReklamaClick();
    void SpeedButton1Click();
    void Label5Click();
    void Label2Click();

    // The animation's state.
    std::int32_t FrameNo = 0;
    std::unique_ptr<WorkBitmap> FrameBitmap;
    std::int32_t FrameWidth = 0;
    std::int32_t FrameHeight = 0;
};

inline constexpr int kAboutFrames = 45;
inline constexpr const char* kAuthorMail = "mailto:author@zovazo.example";
inline constexpr const char* kAuthorWeb = "https://zovazo.example/";

} // namespace bamso

#pragma once

// The Billboard window: an advert for the maker's other games, with links.

#include "toolkit/Form.h"

namespace bamso {

class TFormReklama : public kit::Form {
public:
    explicit TFormReklama(kit::Application& app);

    kit::Panel* Panel1 = nullptr;
    kit::Image* Image1 = nullptr;
    kit::Button* Button1 = nullptr;
    kit::Button* Button2 = nullptr;
    kit::Button* BitBtn2 = nullptr;
    kit::Memo* Memo1 = nullptr;

    void Button2Click();
    void Button1Click();
    void BitBtn2Click();
};

// The maker's addresses, opened in the user's own mail program and browser.
inline constexpr const char* kMakerMail = "mailto:games@zovazo.example";
inline constexpr const char* kMakerDownloads = "https://zovazo.example/download";

} // namespace bamso

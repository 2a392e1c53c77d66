#include "web/WebLinks.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <iterator>

// A mail address is handed to whatever the browser does with mailto: links;
// the page itself stays.
EM_JS(void, bamso_open_mail, (const char* address), {
    window.location.href = UTF8ToString(address);
});

// A new tab with no opener: the site cannot script the game's page.
EM_JS(void, bamso_open_web, (const char* address), {
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

namespace bamso::web {

namespace {

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::string p(prefix);
    return text.size() >= p.size() && std::equal(p.begin(), p.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

struct Scheme {
    const char* prefix;
    AddressKind kind;
};
constexpr Scheme kSchemes[] = {
    {"mailto:", AddressKind::Mail},
    {"https://", AddressKind::Web},
    {"http://", AddressKind::Web},
};

} // namespace

AddressKind addressKind(const std::string& address)
{
    const auto* found = std::find_if(std::begin(kSchemes), std::end(kSchemes),
                                     [&](const Scheme& s) { return startsWithIgnoringCase(address, s.prefix); });
    return found == std::end(kSchemes) ? AddressKind::Other : found->kind;
}

void openAddress(const std::string& address)
{
    switch (addressKind(address)) {
    case AddressKind::Mail:
        bamso_open_mail(address.c_str());
        break;
    case AddressKind::Web:
        bamso_open_web(address.c_str());
        break;
    case AddressKind::Other:
        break; // not a link of the game's: javascript:, file: and the like stay shut
    }
}

} // namespace bamso::web

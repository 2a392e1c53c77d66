#pragma once

// The game's links in a browser: the author's and the maker's e-mail and web
// addresses, opened as the browser opens such links.

#include <string>

namespace bamso::web {

// A mailto: address goes to the browser's mail handler, a web address opens
// in a new tab that cannot reach back into the game's page. Anything else
// is not one of the game's links and is left alone.
void openAddress(const std::string& address);

// The kind of address, by its scheme (letter case does not matter).
enum class AddressKind { Mail, Web, Other };
AddressKind addressKind(const std::string& address);

} // namespace bamso::web

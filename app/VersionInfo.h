#pragma once

// The program's version record. On the desktop the application object, the
// desktop entry and the package carry these.

namespace bamso::version {

inline constexpr int Major = 1;
inline constexpr int Minor = 0;
inline constexpr int Release = 2;
inline constexpr int Build = 2;
inline constexpr const char* FileVersion = "1.0.2.2";
inline constexpr const char* ProductVersion = "1.0.2.2";
inline constexpr const char* FileDescription = "Game";
inline constexpr const char* InternalName = "Bamso";
inline constexpr const char* ProductName = "Zovazo Bamso";
inline constexpr const char* Comments = "English language version";
inline constexpr const char* CompanyName = "Zovazo";
inline constexpr const char* LegalCopyright = "Copyright (c) Zovazo";
inline constexpr const char* LegalTrademarks = "";
inline constexpr const char* OriginalFilename = "";
// UK English, Western European code page.
inline constexpr int Language = 0x0809;
inline constexpr int CodePage = 1252;

} // namespace bamso::version

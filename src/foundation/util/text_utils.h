// Texts of the standard library: trimming, comparing without case, lower-casing and
// random names. Narrow texts are UTF-8; wide texts hold one code point a character.
#pragma once

#include <string>

namespace ombrix {

// Without leading and trailing blanks, tabs, line feeds and carriage returns.
std::string trim(const char* text);
std::wstring wcstrim(const wchar_t* text);

// Equal when upper-cased by Unicode's rules.
bool CompareNoCase(const std::string& a, const std::string& b);
bool CompareNoCaseW(const std::wstring& a, const std::wstring& b);

// Lower-cases `text` in place up to its first blank; returns it.
char* strlwr(char* text);

// `count` characters of "0123456789_abcdefghijklmnopqrstuvwxyz", from a generator
// seeded afresh on each call: equal counts give equal texts.
std::wstring RandomStr(int count);

} // namespace ombrix

/*
 * Trims, compares and lower-cases texts and makes up names. Calls share no changing state.
 */
#include "foundation/util/text_utils.h"

#include <QRandomGenerator>
#include <QString>

#include <cctype>

namespace ombrix {
namespace {

template <typename Char> bool isBlank(Char c)
{
    return c == Char(' ') || c == Char('\n') || c == Char('\r') || c == Char('\t');
}

template <typename Text> Text trimmed(const Text& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    // Bounded by `begin`, so a text of blanks alone ends as an empty range.
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

std::string trim(const char* text)
{
    return trimmed(std::string(text));
}

std::wstring wcstrim(const wchar_t* text)
{
    return trimmed(std::wstring(text));
}

bool CompareNoCase(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).toUpper() == QString::fromStdString(b).toUpper();
}

bool CompareNoCaseW(const std::wstring& a, const std::wstring& b)
{
    return QString::fromStdWString(a).toUpper() == QString::fromStdWString(b).toUpper();
}

char* strlwr(char* text)
{
    // tolower() is defined for unsigned char values, hence the cast. Only a space ends the loop:
    // "ABC DEF" becomes "abc DEF".
    for (char* c = text; *c && *c != ' '; ++c)
        *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return text;
}

std::wstring RandomStr(int count)
{
    static const wchar_t alphabet[] = L"0123456789_abcdefghijklmnopqrstuvwxyz";
    // Without the closing zero: 37 characters, so the remainder below picks from 0 to 36.
    constexpr quint32 letters = sizeof(alphabet) / sizeof(alphabet[0]) - 1;
    // With the fixed seed, a shorter text is the beginning of a longer one.
    QRandomGenerator generator(1);
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += alphabet[generator.generate() % letters];
    return text;
}

} // namespace ombrix

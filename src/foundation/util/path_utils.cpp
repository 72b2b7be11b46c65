/*
 * Takes paths apart as plain text, without asking the disk, and turns them absolute or relative
 * against the application's folder. The Extract functions first make a string of their pointer, so
 * null counts as empty, and hand it to a template shared by narrow and wide text. Folder part and
 * name part are cut by the same test, so joined they give the input back.
 */
#include "foundation/util/path_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>

namespace ombrix {
namespace {

template <typename Char> bool isSeparator(Char c)
{
    return c == Char('/') || c == Char('\\');
}

template <typename Text> size_t lastSeparator(const Text& path)
{
    // The test comes before the decrement, so the unsigned index ends at 0 instead of wrapping.
    for (size_t i = path.size(); i-- > 0;)
        if (isSeparator(path[i]))
            return i;
    return Text::npos;
}

template <typename Text> Text filePath(const Text& path)
{
    const size_t at = lastSeparator(path);
    return at == Text::npos || at == 0 ? Text() : path.substr(0, at + 1);
}

template <typename Text> Text fileName(const Text& path)
{
    const size_t at = lastSeparator(path);
    return at == Text::npos || at == 0 ? path : path.substr(at + 1);
}

template <typename Text> Text fileExtension(const Text& path)
{
    // Position 0 is left out, so ".rc" has no extension, while "a/.rc" gives ".rc".
    for (size_t i = path.size(); i-- > 1;) {
        if (path[i] == typename Text::value_type('.'))
            return path.substr(i);
        if (isSeparator(path[i]))
            return Text();
    }
    return Text();
}

std::string narrow(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::wstring wide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

std::string ExtractFilePathA(const char* path)
{
    return filePath(narrow(path));
}

std::wstring ExtractFilePathW(const wchar_t* path)
{
    return filePath(wide(path));
}

std::string ExtractFileNameA(const char* path)
{
    return fileName(narrow(path));
}

std::wstring ExtractFileNameW(const wchar_t* path)
{
    return fileName(wide(path));
}

std::string ExtractFileExtA(const char* path)
{
    return fileExtension(narrow(path));
}

std::wstring ExtractFileExt(const wchar_t* path)
{
    return fileExtension(wide(path));
}

std::wstring ExtractFileDrive(const wchar_t* path)
{
    const std::wstring text = wide(path);
    const size_t colon = text.find(L':');
    return colon == std::wstring::npos ? std::wstring() : text.substr(0, colon + 1);
}

std::wstring GetAppCurPath()
{
    return QCoreApplication::applicationDirPath().toStdWString();
}

std::string GetAppDataPath()
{
    // Device backups belong to the user's data folder on this desktop.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QString(data + QStringLiteral("/MobileSync/Backup")).toStdString();
}

std::wstring ExpandFileName(const wchar_t* path)
{
    const QString text = QString::fromStdWString(wide(path));
    // Empty stays empty; it would otherwise name the application's folder itself.
    if (text.isEmpty())
        return std::wstring();
    return QDir(QString::fromStdWString(GetAppCurPath())).absoluteFilePath(text).toStdWString();
}

std::wstring collapseAgainst(const std::wstring& base, const std::wstring& path)
{
    if (path.empty())
        return std::wstring();
    // Only this copy gets its separators unified. The replacement is one for one, so positions
    // found in it also fit `path`.
    std::wstring compared = path;
    std::replace(compared.begin(), compared.end(), L'\\', L'/');
    size_t common = 0;
    while (common < base.size() && common < compared.size() && base[common] == compared[common])
        ++common;
    // The cut is made at the last shared "/", not at the last shared character: for base
    // "/opt/app/", "/opt/apple/x" shares 8 characters but becomes "../apple/x".
    size_t lastSlash = std::wstring::npos;
    for (size_t i = 0; i < common; ++i)
        if (base[i] == L'/')
            lastSlash = i;
    // With nothing but the root in common, the path is returned as it came.
    if (base.empty() || lastSlash == std::wstring::npos || lastSlash == 0)
        return path;
    // The path is the base without its closing "/"; the general case would give "../app" for
    // "/opt/app".
    if (common == base.size() - 1 && common == compared.size())
        return L".";
    std::wstring result;
    for (size_t i = common; i < base.size(); ++i)
        if (base[i] == L'/')
            result += L"../";
    result += path.substr(lastSlash + 1);
    return result.empty() ? L"." : result;
}

std::wstring CollapseFileName(const wchar_t* path)
{
    std::wstring base = GetAppCurPath();
    std::replace(base.begin(), base.end(), L'\\', L'/');
    // "/opt/app/bin" gives the base "/opt/app/", with the closing "/" that collapseAgainst()
    // counts on.
    const size_t slash = base.rfind(L'/');
    if (slash != std::wstring::npos && slash != 0)
        base = base.substr(0, slash + 1);
    return collapseAgainst(base, wide(path));
}

} // namespace ombrix

// Taking paths apart, and paths relative to the application's folder. "/" and "\\"
// both separate folders; positions count from 0.
#pragma once

#include <string>

namespace ombrix {

// Up to and including the last separator; empty when that is the first character.
std::string ExtractFilePathA(const char* path);
std::wstring ExtractFilePathW(const wchar_t* path);
// After the last separator at position 1 or later; the whole path without one.
std::string ExtractFileNameA(const char* path);
std::wstring ExtractFileNameW(const wchar_t* path);
// From the last "." after position 0 of the last part on ("v.tar.gz" gives ".gz").
std::string ExtractFileExtA(const char* path);
std::wstring ExtractFileExt(const wchar_t* path);
// Up to and including the first ":".
std::wstring ExtractFileDrive(const wchar_t* path);

// The folder of the application's program.
std::wstring GetAppCurPath();
// The folder in which this user's device backups are kept.
std::string GetAppDataPath();
// `path` made absolute against the application's folder.
std::wstring ExpandFileName(const wchar_t* path);
// `path` made relative to the parent of the application's folder.
std::wstring CollapseFileName(const wchar_t* path);
// The same against a given base folder ending in "/", for any application folder.
std::wstring collapseAgainst(const std::wstring& base, const std::wstring& path);

} // namespace ombrix

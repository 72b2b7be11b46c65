// Files and folders named by standard-library texts: narrow paths are UTF-8, wide ones
// one code point a character. A null or empty path answers false, 0 or does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ombrix {

bool FileExist(const char* path);
bool FileExistW(const wchar_t* path);
bool DirectoryExist(const wchar_t* path);
bool FileReadable(const wchar_t* path);
// Opens the file for writing without changing it.
bool FileWritable(const wchar_t* path);
// No "\"", "*", "<", ">", "?" or "|"; a ":" only as a drive's second character; no
// blank at either end of the name or of a folder in it. Null is invalid, "" valid.
bool ValidFileName(const wchar_t* name);
int64_t GetFileSize(const wchar_t* path);

// The folder with every missing parent.
void createPath(const wchar_t* path);
void createPathA(const char* path);
// The folder and everything in it; a link is removed, never followed. Hidden entries
// stay, and with them the folder.
void deletePath(const wchar_t* path);
void deletePathA(const char* path);

// Appends to `found` the absolute paths of the files below `folder` whose extension
// (from the last "." on) is that of `extension` ("*.mp4" or ".mp4"), without case. A
// folder reached again through a link is searched once.
void OverReadFiles(const char* folder, std::vector<std::string>& found, const char* extension,
                   bool unused = false);

// "hh:mm:ss", with ".mmm" when asked.
std::string Ms2String(int64_t milliseconds, bool withMilliseconds);
// Milliseconds from "h:m:s.f", "m:s.f" or "s.f"; the fraction counts plain milliseconds.
int64_t String2Ms(const char* text);
// "1.50KB", as QZeloUtil::size2String.
std::wstring AdjustFileSize(uint64_t bytes);

} // namespace ombrix

// The library's handle table and the C side of its results.
#include "quavix.h"

#include "file_type.h"
#include "page_extractor.h"
#include "segment_join.h"
#include "stream_analysis.h"
#include "web_fetch.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

char* copyText(const std::string& s)
{
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p)
        std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

tagVideoInfo* newResult(const quavix::Analysis& a)
{
    auto* info = static_cast<tagVideoInfo*>(std::calloc(1, sizeof(tagVideoInfo)));
    if (!info)
        return nullptr;
    info->title = copyText(a.title);
    info->extension = copyText(a.extension);
    if (a.code != QUAVIX_OK) {
        info->kind = QUAVIX_KIND_FAILURE;
        info->failed = 1;
        return info;
    }
    info->totalSize = static_cast<unsigned long long>(a.totalSize);
    if (!a.headers.empty()) {
        std::string lines;
        for (const auto& [name, value] : a.headers)
            lines.append(name).append(": ").append(value).append("\r\n");
        info->headers = copyText(lines);
    }
    if (!a.direct.empty()) {
        info->kind = QUAVIX_KIND_STREAM;
        info->directUrl = copyText(a.direct);
        return info;
    }
    info->kind = QUAVIX_KIND_SEGMENTS;
    tagVideoSegment** tail = &info->segments;
    for (const auto& s : a.segments) {
        auto* node = static_cast<tagVideoSegment*>(std::calloc(1, sizeof(tagVideoSegment)));
        if (!node)
            break;
        node->url = copyText(s);
        *tail = node;
        tail = &node->next;
    }
    return info;
}

int internetGetVideoUrl(QuavixProgress progress, const char* address, tagVideoInfo** result,
                        void* user)
{
    if (!result)
        return QUAVIX_FINAL;
    *result = nullptr;
    const quavix::KeepGoing keepGoing = [progress, user] {
        return !progress || progress(nullptr, nullptr, user) == 0;
    };
    quavix::Analysis a = address ? quavix::analyse(address, keepGoing) : quavix::Analysis{};
    if (keepGoing && !keepGoing())
        a.code = QUAVIX_FINAL;
    *result = newResult(a);
    return a.code;
}

int getFileType(const char* path)
{
    return quavix::fileType(path);
}

int combineFiles(const char* output, const char* list, const char* second, int kind)
{
    if (!output || !list)
        return -1;
    // A list file names the files; anything else is itself the first file.
    std::vector<std::string> files = quavix::readJoinList(list);
    if (files.empty()) {
        files.push_back(list);
        if (second && *second)
            files.push_back(second);
    }
    if (files.empty())
        return -1;
    return quavix::joinFiles(output, files, kind);
}

int isMediaFile(const char* path)
{
    return path && quavix::isJoinable(path) ? 1 : 0;
}

int isMediaPiece(const char* init, const char* path)
{
    return init && path && quavix::isJoinablePiece(init, path) ? 1 : 0;
}

void freeVideoInfo(tagVideoInfo** info)
{
    if (!info || !*info)
        return;
    tagVideoSegment* s = (*info)->segments;
    while (s) {
        tagVideoSegment* next = s->next;
        std::free(s->url);
        std::free(s);
        s = next;
    }
    std::free((*info)->directUrl);
    std::free((*info)->title);
    std::free((*info)->extension);
    std::free((*info)->headers);
    std::free(*info);
    *info = nullptr;
}

} // namespace

extern "C" void QuavixSetPageTimeLimit(int seconds)
{
    quavix::setPageTimeLimit(seconds);
}

extern "C" void QuavixSetAuthorityFile(const char* pemFile)
{
    quavix::setAuthorityFile(pemFile ? pemFile : "");
}

extern "C" IQuavix* CreateQuavixHandle(void)
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    if (!ready)
        return nullptr;
    auto* handle = static_cast<IQuavix*>(std::calloc(1, sizeof(IQuavix)));
    if (!handle)
        return nullptr;
    handle->InternetGetVideoUrl = internetGetVideoUrl;
    handle->GetFileType = getFileType;
    handle->CombineFiles = combineFiles;
    handle->FreeVideoInfo = freeVideoInfo;
    handle->IsMediaFile = isMediaFile;
    handle->IsMediaPiece = isMediaPiece;
    return handle;
}

extern "C" void CloseQuavixHandle(IQuavix* handle)
{
    std::free(handle);
}

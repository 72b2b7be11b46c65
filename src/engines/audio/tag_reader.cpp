/*
 * Turns the tags of one file into a list of frames that GetFrame hands out by index. Open builds
 * the list anew, texts first and then the pictures from coverPictures; the frames point into that
 * list, not into copies.
 */
#include "tag_reader.h"

#include "cover_art.h"
#include "ucs4_path.h"

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <sys/stat.h>

namespace sonquell {

namespace {

std::u32string ucs4(const TagLib::String& s)
{
    const std::wstring wide = s.toWString();
    std::u32string out;
    out.reserve(wide.size());
    for (wchar_t c : wide)
        out += static_cast<char32_t>(c);
    return out;
}

} // namespace

int TagReader::Open(const uint32_t* path)
{
    // Cleared before any check, so a failed Open leaves no frames of the previous file.
    m_frames.clear();
    const std::string file = utf8FromUcs4(path);
    struct stat st
    {};
    if (file.empty() || stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    // A kind of file that has no tag reader here (raw AAC, AC-3, AU) holds no tags to
    // read, which is no failure: it opens with none but the pictures that it carries.
    TagLib::FileRef ref(file.c_str(), false);
    if (const TagLib::Tag* tag = ref.isNull() ? nullptr : ref.tag()) {
        // Empty texts get no frame, so an index does not tell the kind: with just a title and a
        // genre, frame 1 has kind 5.
        auto add = [this](int kind, const TagLib::String& text) {
            if (!text.isEmpty())
                m_frames.push_back({kind, false, ucs4(text), {}});
        };
        add(1, tag->title());
        add(2, tag->artist());
        add(3, tag->album());
        // TagLib gives 0 for a missing year.
        if (tag->year())
            add(4, TagLib::String::number(static_cast<int>(tag->year())));
        add(5, tag->genre());
    }
    for (std::string& bytes : coverPictures(file))
        m_frames.push_back({0, true, {}, std::move(bytes)});
    return 0;
}

AudioTagFrame TagReader::GetFrame(int index)
{
    AudioTagFrame frame;
    if (index < 0 || index >= GetFrameCount())
        return frame;
    const Held& held = m_frames[static_cast<size_t>(index)];
    frame.kind = held.kind;
    frame.isPicture = held.picture ? 1 : 0;
    if (held.picture) {
        frame.size = static_cast<int32_t>(held.bytes.size());
        frame.data = held.bytes.data();
    } else {
        // The size counts the terminating zero: "Abc" gives (3 + 1) * 4 = 16 bytes.
        frame.size = static_cast<int32_t>((held.text.size() + 1) * sizeof(char32_t));
        frame.data = held.text.c_str();
    }
    return frame;
}

} // namespace sonquell

// Null when memory runs out.
IAudioTag* CreateTag()
{
    return new (std::nothrow) sonquell::TagReader;
}

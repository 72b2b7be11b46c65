/*
 * Collects the embedded pictures of a music file through TagLib. The concrete file type decides
 * which tag structures are searched; the helpers turn each picture into a Picture with a
 * front-cover mark, and coverPictures then orders them by that mark and returns the bytes alone. A
 * readable file of another type gives an empty list.
 */
#include "cover_art.h"

#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>

namespace sonquell {

namespace {

struct Picture
{
    bool front;
    std::string bytes;
};

// Copies the bytes, since TagLib's objects go away with the FileRef in coverPictures while the
// result lives on.
std::string bytesOf(const TagLib::ByteVector& v)
{
    return std::string(v.data(), v.size());
}

// A file may have no ID3v2 tag, hence the null test. The cast is checked because TagLib can hold a
// frame with the APIC id as another class, for instance one it could not decode.
void fromId3v2(TagLib::ID3v2::Tag* tag, std::vector<Picture>& out)
{
    if (!tag)
        return;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (picture)
            out.push_back({picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover,
                           bytesOf(picture->picture())});
    }
}

void fromFlacPictures(const TagLib::List<TagLib::FLAC::Picture*>& pictures,
                      std::vector<Picture>& out)
{
    for (TagLib::FLAC::Picture* picture : pictures)
        out.push_back(
            {picture->type() == TagLib::FLAC::Picture::FrontCover, bytesOf(picture->data())});
}

void fromXiph(TagLib::Ogg::XiphComment* comment, std::vector<Picture>& out)
{
    if (comment)
        fromFlacPictures(comment->pictureList(), out);
}

} // namespace

std::vector<std::string> coverPictures(const std::string& path)
{
    std::vector<Picture> found;
    // false skips reading the audio properties, which are not needed for pictures.
    TagLib::FileRef ref(path.c_str(), false);
    TagLib::File* file = ref.file();
    if (!file || !file->isValid())
        return {};
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        fromId3v2(mpeg->ID3v2Tag(), found);
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        // FLAC can carry pictures in its own blocks, in a Xiph comment and in an ID3v2 tag. All
        // three are read and nothing is compared, so a picture stored in two of them is returned
        // twice.
        fromFlacPictures(flac->pictureList(), found);
        fromXiph(flac->xiphComment(), found);
        fromId3v2(flac->ID3v2Tag(), found);
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        if (TagLib::MP4::Tag* tag = mp4->tag()) {
            // MP4 covers carry no picture type, so each counts as a front cover and file order is
            // kept.
            const TagLib::MP4::Item covers = tag->item("covr");
            for (const TagLib::MP4::CoverArt& art : covers.toCoverArtList())
                found.push_back({true, bytesOf(art.data())});
        }
    } else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
        if (TagLib::ASF::Tag* tag = asf->tag()) {
            const TagLib::ASF::AttributeListMap& map = tag->attributeListMap();
            if (map.contains("WM/Picture")) {
                for (const TagLib::ASF::Attribute& a : map["WM/Picture"]) {
                    const TagLib::ASF::Picture picture = a.toPicture();
                    if (picture.isValid())
                        found.push_back({picture.type() == TagLib::ASF::Picture::FrontCover,
                                         bytesOf(picture.picture())});
                }
            }
        }
    } else if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) {
        fromXiph(vorbis->tag(), found);
    } else if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file)) {
        fromXiph(opus->tag(), found);
    } else if (auto* oggFlac = dynamic_cast<TagLib::Ogg::FLAC::File*>(file)) {
        fromXiph(oggFlac->tag(), found);
    }
    // Stable, so file order holds within each group: back, front A, other, front B becomes front
    // A, front B, back, other.
    std::stable_partition(found.begin(), found.end(), [](const Picture& p) { return p.front; });
    std::vector<std::string> out;
    for (Picture& p : found)
        if (!p.bytes.empty())
            out.push_back(std::move(p.bytes));
    return out;
}

} // namespace sonquell

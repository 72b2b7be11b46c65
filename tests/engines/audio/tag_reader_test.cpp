/*
 * Reads tags back through IAudioTag from files that ffmpeg has just written, so the expected texts
 * and cover are known. taggedFile() makes a one-second tone with fixed metadata, and readTags()
 * opens it and copies the frames into a Read that outlives the reader. The remaining cases cover
 * paths that can't be opened, a file of junk bytes and a very long path.
 */
#include <sonquell.h>

#include "support/media_fixtures.h"
#include "support/pictures.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ombrix::test;

// Open takes a bare pointer to UTF-32 without a length. The vector from toUcs4() has no closing
// zero, and copying it into a std::u32string adds one.
std::u32string ucs4(const QString& path)
{
    const QVector<uint> units = path.toUcs4();
    return std::u32string(units.begin(), units.end());
}

// Texts are keyed by frame kind: 1 title, 2 artist, 3 album, 4 year, 5 genre. A kind that is
// absent has no key, and value() then gives an empty string.
struct Read
{
    int opened = -1;
    QMap<int, QString> texts;
    QList<QByteArray> pictures;
};

Read readTags(const QString& path)
{
    std::unique_ptr<IAudioTag> tag(CreateTag());
    Read r;
    const std::u32string p = ucs4(path);
    r.opened = tag->Open(reinterpret_cast<const uint32_t*>(p.c_str()));
    // The loop runs even when Open has failed, so the frame count must be usable then too; the
    // tests with unreadable files depend on that.
    for (int i = 0; i < tag->GetFrameCount(); ++i) {
        const AudioTagFrame f = tag->GetFrame(i);
        if (f.size == 0)
            continue;
        // Both branches copy the data, because the reader is destroyed on return. A picture is
        // taken by its size, a text up to its closing zero; if a kind occurs twice, the later text
        // wins.
        if (f.isPicture)
            r.pictures.append(QByteArray(static_cast<const char*>(f.data), f.size));
        else
            r.texts[f.kind] = QString::fromUcs4(static_cast<const uint*>(f.data));
    }
    return r;
}

QString taggedFile(const QString& name, bool withCover)
{
    const QString cover = plainPicture(QStringLiteral("cover.png"), 32, 24, Qt::red);
    QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=d=1")};
    // The cover is a second input, so both streams have to be mapped by hand. Copying the stream
    // keeps the PNG lossless, and attached_pic marks it as a cover instead of a video track.
    if (withCover)
        args << QStringLiteral("-i") << cover << QStringLiteral("-map") << QStringLiteral("0:a")
             << QStringLiteral("-map") << QStringLiteral("1:v") << QStringLiteral("-c:v")
             << QStringLiteral("copy") << QStringLiteral("-disposition:v")
             << QStringLiteral("attached_pic");
    args << QStringLiteral("-metadata") << QStringLiteral("title=Nächtlicher Zug")
         << QStringLiteral("-metadata") << QStringLiteral("artist=Ensemble")
         << QStringLiteral("-metadata") << QStringLiteral("album=Harbour")
         << QStringLiteral("-metadata") << QStringLiteral("date=2009")
         << QStringLiteral("-metadata") << QStringLiteral("genre=Jazz");
    return generatedClip(name, args);
}

TEST(TagReader, TextsAndCoversOfEveryFormat)
{
    const struct
    {
        const char* name;
        bool cover;
        bool year;
    } files[] = {{"tags.mp3", true, true},
                 {"tags.m4a", true, true},
                 {"tags.flac", true, true},
                 // ffmpeg writes neither a year nor a picture into WMA tags.
                 {"tags.wma", false, false},
                 {"tags.ogg", false, true}};
    for (const auto& f : files) {
        const Read r = readTags(taggedFile(QString::fromLatin1(f.name), f.cover));
        ASSERT_EQ(r.opened, 0) << f.name;
        EXPECT_EQ(r.texts.value(1), QStringLiteral("Nächtlicher Zug")) << f.name;
        EXPECT_EQ(r.texts.value(2), QStringLiteral("Ensemble")) << f.name;
        EXPECT_EQ(r.texts.value(3), QStringLiteral("Harbour")) << f.name;
        // A missing year gives an empty string, and toInt() turns that into 0, so one line serves
        // both kinds of file.
        EXPECT_EQ(r.texts.value(4).toInt(), f.year ? 2009 : 0) << f.name;
        EXPECT_EQ(r.texts.value(5), QStringLiteral("Jazz")) << f.name;
        ASSERT_EQ(r.pictures.size(), f.cover ? 1 : 0) << f.name;
        if (f.cover) {
            const QImage picture = QImage::fromData(r.pictures.first());
            EXPECT_EQ(picture.size(), QSize(32, 24)) << f.name;
            // An exact colour can be asked for because the PNG was never encoded anew.
            EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::red)) << f.name;
        }
    }
}

TEST(TagReader, UnreadableFilesAndLongPaths)
{
    EXPECT_LT(readTags(scratchFolder() + QStringLiteral("/missing.mp3")).opened, 0);
    QFile junk(scratchFolder() + QStringLiteral("/junk.mp3"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, '\x07'));
    junk.close();
    // What Open returns for junk is left unchecked; what counts is that no text or picture is made
    // up from it.
    const Read damaged = readTags(junk.fileName());
    EXPECT_TRUE(damaged.texts.isEmpty());
    EXPECT_TRUE(damaged.pictures.isEmpty());
    EXPECT_LT(readTags(scratchFolder()).opened, 0) << "a folder is no music file";

    // A path far longer than any fixed buffer.
    QString folder = scratchFolder();
    for (int i = 0; i < 10; ++i) {
        // Ten folders of 120 letters and a slash make 1210 characters. Each letter takes two bytes
        // in UTF-8, so a name has 240 bytes, below the usual limit of 255, and the whole path
        // stays under the 4096 of Linux.
        folder += QLatin1Char('/') + QString(120, QChar(0x00e9 + i));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    const QString source = taggedFile(QStringLiteral("long.flac"), true);
    const QString deep = folder + QStringLiteral("/long.flac");
    ASSERT_TRUE(QFile::copy(source, deep));
    ASSERT_GT(deep.size(), 1024);
    const Read r = readTags(deep);
    EXPECT_EQ(r.opened, 0);
    EXPECT_EQ(r.texts.value(3), QStringLiteral("Harbour"));
    EXPECT_EQ(r.pictures.size(), 1);

    // A reader that has opened nothing must still answer: a null path gives -1, and an index past
    // the end gives an empty frame.
    std::unique_ptr<IAudioTag> tag(CreateTag());
    EXPECT_EQ(tag->Open(nullptr), -1);
    EXPECT_EQ(tag->GetFrame(7).size, 0) << "outside the frames";
}

} // namespace

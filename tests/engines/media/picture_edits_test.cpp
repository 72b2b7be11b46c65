// The picture steps seen in decoded frames: crop, turn, mirror, aspect, padding and
// cover, watermarks and subtitles.
#include "engine_test_support.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QFile>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <functional>

using namespace ombrix::test;

namespace {

// Red, green / blue, white quadrants.
QString quadrants()
{
    return generatedClip(
        QStringLiteral("quadrants.mp4"),
        {"-f", "lavfi", "-i",
         ("color=red:s=160x120:d=1[a];color=0x00FF00:s=160x120:d=1[b];color=blue:s=160x120:d=1[c];"
          "color=white:s=160x120:d=1[d];[a][b]hstack[t];[c][d]hstack[u];[t][u]vstack,format="
          "yuv420p"),
         "-c:v", "libx264", "-qp", "0"});
}

struct Rgb
{
    int r, g, b;
};

Rgb at(const QByteArray& rgb, int width, int x, int y)
{
    // The mean of a 5 x 5 block, away from edges where chroma bleeds.
    int r = 0, g = 0, b = 0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) {
            const int o = ((y + j) * width + (x + i)) * 3;
            r += static_cast<unsigned char>(rgb.at(o));
            g += static_cast<unsigned char>(rgb.at(o + 1));
            b += static_cast<unsigned char>(rgb.at(o + 2));
        }
    return {r / 25, g / 25, b / 25};
}

bool looksLike(Rgb c, const char* name)
{
    auto high = [](int v) { return v > 180; };
    auto low = [](int v) { return v < 70; };
    const std::string n(name);
    if (n == "red")
        return high(c.r) && low(c.g) && low(c.b);
    if (n == "green")
        return low(c.r) && high(c.g) && low(c.b);
    if (n == "blue")
        return low(c.r) && low(c.g) && high(c.b);
    if (n == "white")
        return high(c.r) && high(c.g) && high(c.b);
    if (n == "black")
        return low(c.r) && low(c.g) && low(c.b);
    if (n == "yellow")
        return high(c.r) && high(c.g) && low(c.b);
    return false;
}

struct Probe
{
    int x, y;
    const char* colour;
};

QString convertWith(const QString& input, const std::function<void(void*)>& edit, int width = 320,
                    int height = 240)
{
    const QString output = freshPath(QStringLiteral("edited.mp4"));
    const ConversionResult r = convert(input, output, "mp4", [&](void* config) {
        Config_SetVideoFormat(config, STROVEX_CODEC_H264);
        Config_SetAudioFormat(config, STROVEX_CODEC_AAC);
        Config_SetVideoSize(config, width, height);
        edit(config);
    });
    EXPECT_TRUE(r.completed);
    return output;
}

} // namespace

TEST(PictureEdits, GeometryInTheOutputFrame)
{
    struct Case
    {
        const char* name;
        std::function<void(void*)> edit;
        std::vector<Probe> probes;
    };
    const std::vector<Case> cases = {
        {"untouched",
         [](void*) {},
         {{80, 60, "red"}, {240, 60, "green"}, {80, 180, "blue"}, {240, 180, "white"}}},
        {"crop to the green quarter",
         [](void* c) { Config_SetVideoCropf(c, 0.5, 0.0, 0.5, 0.5); },
         {{20, 20, "green"}, {300, 220, "green"}, {160, 120, "green"}}},
        {"crop clamped to the frame",
         [](void* c) { Config_SetVideoCropf(c, 0.5, 0.5, 0.9, 0.9); },
         {{20, 20, "white"}, {300, 220, "white"}}},
        {"quarter turn clockwise, padded",
         [](void* c) { Config_SetVideoRotate(c, 90); },
         // A 3:4 picture between bars: blue top left, red top right.
         {{20, 120, "black"},
          {300, 120, "black"},
          {110, 60, "blue"},
          {210, 60, "red"},
          {110, 180, "white"},
          {210, 180, "green"}}},
        {"mirror",
         [](void* c) { Config_SetVideoMirror(c, 1); },
         {{80, 60, "green"}, {240, 60, "red"}}},
        {"half turn",
         [](void* c) { Config_SetVideoRotate(c, 180); },
         {{80, 60, "white"}, {240, 180, "red"}}},
        {"wide aspect between bars",
         [](void* c) { Config_SetVideoAspectRatio(c, 16, 9); },
         {{160, 10, "black"}, {160, 230, "black"}, {40, 60, "red"}, {280, 180, "white"}}},
        {"wide aspect covering the frame",
         [](void* c) {
             Config_SetVideoAspectRatio(c, 16, 9);
             Config_SetVideoPadAndColor(c, 0, 0xFF000000);
         },
         {{100, 10, "red"}, {10, 230, "blue"}, {310, 230, "white"}}},
        {"square aspect with red bars",
         [](void* c) {
             Config_SetVideoAspectRatio(c, 1, 1);
             Config_SetVideoPadAndColor(c, 1, 0xFFFF0000);
         },
         {{10, 120, "red"},
          {310, 120, "red"},
          {100, 60, "red"},
          {220, 60, "green"},
          {220, 180, "white"}}},
    };
    const QString input = quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = convertWith(input, c.edit);
        EXPECT_EQ(probedInt(output, "v", "width"), 320);
        EXPECT_EQ(probedInt(output, "v", "height"), 240);
        const QByteArray rgb = rgbFrame(output, 320, 240, 0.5);
        ASSERT_EQ(rgb.size(), 320 * 240 * 3);
        for (const Probe& p : c.probes) {
            const Rgb seen = at(rgb, 320, p.x, p.y);
            EXPECT_TRUE(looksLike(seen, p.colour))
                << "at " << p.x << "," << p.y << " wanted " << p.colour << " saw " << seen.r << " "
                << seen.g << " " << seen.b;
        }
    }
}

TEST(PictureEdits, WatermarksLandWhereTheyAreAsked)
{
    const QString black =
        generatedClip(QStringLiteral("black.mp4"),
                      {"-f", "lavfi", "-i", "color=black:s=320x240:d=1", "-pix_fmt", "yuv420p"});
    // A drawn logo, and a photo's JPEG whose first two kilobytes do not hold the end of
    // the picture.
    for (const auto& [name, picture] :
         {std::pair{"logo.png", "color=yellow:s=96x96"},
          std::pair{"logo.jpg", "color=yellow:s=96x96,noise=alls=12:allf=u"}}) {
        SCOPED_TRACE(name);
        const QString logo =
            generatedClip(QString::fromLatin1(name),
                          {"-f", "lavfi", "-i", picture, "-frames:v", "1", "-q:v", "1"});
        const QString output = convertWith(black, [&](void* c) {
            Config_SetWatermarkText(c, "WWW {\\b1}");
            Config_SetWatermarkTextPosition(c, 0.05, 0.05);
            Config_SetWatermarkTextSize(c, 36);
            Config_SetWatermarkImageFile(c, utf8(logo).constData());
            Config_SetWatermarkImagePosition(c, 0.5, 0.5);
            Config_SetWatermarkImageScale(c, 100, 100);
        });
        const QByteArray rgb = rgbFrame(output, 320, 240, 0.5);
        ASSERT_EQ(rgb.size(), 320 * 240 * 3);
        // 96 pixels on a 720-line frame are 32 on 240 lines, from the centre.
        EXPECT_TRUE(looksLike(at(rgb, 320, 175, 135), "yellow"));
        EXPECT_TRUE(looksLike(at(rgb, 320, 200, 160), "black"));
        EXPECT_TRUE(looksLike(at(rgb, 320, 150, 110), "black"));
        int bright = 0, elsewhere = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool lit = static_cast<unsigned char>(rgb.at((y * 320 + x) * 3)) > 200 &&
                                 static_cast<unsigned char>(rgb.at((y * 320 + x) * 3 + 2)) > 200;
                (y < 60 && x < 240 ? bright : elsewhere) += lit;
            }
        EXPECT_GT(bright, 200); // the text, white, top left
        EXPECT_EQ(elsewhere, 0);
    }
}

TEST(PictureEdits, SubtitleFileInAnyEncodingReadsAsItsUnicodeTwin)
{
    // A legacy code page is guessed; a byte-order mark (UTF-8, or UTF-16 as Windows
    // editors save "Unicode", with CR LF) decides before any guess.
    const QString black =
        generatedClip(QStringLiteral("black3.mp4"),
                      {"-f", "lavfi", "-i", "color=black:s=320x240:d=3", "-pix_fmt", "yuv420p"});
    const QString text =
        QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nCafé déjà vu, señor Müller\n\n");
    QString windowsText = text;
    windowsText.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    auto write = [](const QString& name, const QByteArray& bytes) {
        const QString path = scratchFolder() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    };
    auto utf16 = [](const QString& s, bool littleEndian) {
        QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (const QChar c : s) {
            const char high = static_cast<char>(c.unicode() >> 8);
            const char low = static_cast<char>(c.unicode() & 0xff);
            bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
        }
        return bytes;
    };
    auto render = [&](const QString& subtitles) {
        const QString output = convertWith(
            black, [&](void* c) { Config_SetSubtlFile(c, utf8(subtitles).constData()); });
        return std::make_pair(rgbFrame(output, 320, 240, 1.5), rgbFrame(output, 320, 240, 0.5));
    };
    auto litPixels = [](const QByteArray& rgb) {
        int n = 0;
        for (int i = 0; i < rgb.size(); i += 3)
            n += static_cast<unsigned char>(rgb.at(i)) > 200;
        return n;
    };
    const auto [shownUnicode, beforeUnicode] =
        render(write(QStringLiteral("unicode.srt"), text.toUtf8()));
    EXPECT_GT(litPixels(shownUnicode), 50);
    EXPECT_EQ(litPixels(beforeUnicode), 0);
    const std::pair<const char*, QByteArray> twins[] = {
        {"legacy.srt", QTextCodec::codecForName("Windows-1252")->fromUnicode(text)},
        {"marked-utf8.srt", QByteArray("\xEF\xBB\xBF") + windowsText.toUtf8()},
        {"utf16le.srt", utf16(windowsText, true)},
        {"utf16be.srt", utf16(windowsText, false)},
    };
    for (const auto& [name, bytes] : twins) {
        SCOPED_TRACE(name);
        const auto [shown, before] = render(write(QString::fromLatin1(name), bytes));
        EXPECT_EQ(shown, shownUnicode);
        EXPECT_EQ(litPixels(before), 0);
    }
    // The other kinds of text that the subtitle dialog offers, saved as "Unicode" too.
    const std::pair<const char*, QString> kinds[] = {
        {"microdvd.sub", "{1}{1}25\n{25}{50}Café déjà vu, señor Müller\n{75}{100}Adiós\n"},
        {"subviewer.sub", "[INFORMATION]\n[TITLE]Film\n[END INFORMATION]\n[SUBTITLE]\n"
                          "00:00:01.00,00:00:02.00\nCafé déjà vu, señor Müller\n\n"},
        {"sami.smi", "<SAMI>\n<BODY>\n<SYNC Start=1000><P>Café déjà vu, señor Müller\n"
                     "<SYNC Start=2000><P>&nbsp;\n</BODY>\n</SAMI>\n"},
    };
    for (const auto& [name, kindText] : kinds) {
        SCOPED_TRACE(name);
        QString windowsKind = kindText;
        windowsKind.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        const auto [shownUtf8, beforeUtf8] =
            render(write(QStringLiteral("utf8-") + QLatin1String(name), windowsKind.toUtf8()));
        EXPECT_GT(litPixels(shownUtf8), 50);
        EXPECT_EQ(litPixels(beforeUtf8), 0);
        for (const bool littleEndian : {true, false}) {
            const auto [shown, before] = render(
                write(QLatin1String(littleEndian ? "utf16le-" : "utf16be-") + QLatin1String(name),
                      utf16(windowsKind, littleEndian)));
            EXPECT_EQ(shown, shownUtf8) << (littleEndian ? "little-endian" : "big-endian");
            EXPECT_EQ(litPixels(before), 0);
        }
    }
}

TEST(PictureEdits, TheChosenEmbeddedTextTrackIsDrawnAndNoOther)
{
    // Two text tracks that show at different times: English from 0.5 s to 1.5 s,
    // French from 2 s to 3 s. The sound is AAC at the rate and channels asked, so it is
    // copied while the picture is encoded with the subtitles drawn in.
    auto write = [](const QString& name, const QByteArray& bytes) {
        const QString path = scratchFolder() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    };
    const QString english =
        write(QStringLiteral("english.srt"), "1\n00:00:00,500 --> 00:00:01,500\nGOOD MORNING\n\n");
    const QString french =
        write(QStringLiteral("french.srt"), "1\n00:00:02,000 --> 00:00:03,000\nBONJOUR\n\n");
    const QStringList sources{"-f", "lavfi", "-i", "color=black:s=320x240:r=25:d=4",
                              "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:d=4",
                              "-i", english, "-i", french};
    const QStringList streams{"-map", "0:v", "-map", "1:a",     "-map",     "2:s",
                              "-map", "3:s", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                              "-c:a", "aac", "-ac",  "2"};
    const QStringList tracks{
        "-c:s", "srt", "-metadata:s:s:0", "language=eng", "-metadata:s:s:1", "language=fre"};
    const QString input =
        generatedClip(QStringLiteral("two_text_tracks.mkv"), sources + streams + tracks);
    auto litPixels = [](const QByteArray& rgb) {
        int n = 0;
        for (int i = 0; i < rgb.size(); i += 3)
            n += static_cast<unsigned char>(rgb.at(i)) > 200;
        return n;
    };
    struct Case
    {
        int track;
        bool englishShown, frenchShown;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{-1, false, false}}) {
        const QString output = convertWith(input, [&](void* config) {
            Config_SetProgrIndex(config, -1);
            Config_SetSubtlIndex(config, c.track);
        });
        const int atEnglish = litPixels(rgbFrame(output, 320, 240, 1.0));
        const int atFrench = litPixels(rgbFrame(output, 320, 240, 2.5));
        EXPECT_EQ(atEnglish > 20, c.englishShown) << "track " << c.track << ": " << atEnglish;
        EXPECT_EQ(atFrench > 20, c.frenchShown) << "track " << c.track << ": " << atFrench;
        EXPECT_EQ(litPixels(rgbFrame(output, 320, 240, 3.5)), 0) << "track " << c.track;
    }
}

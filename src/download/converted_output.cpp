/*
 * Works out how a finished download is converted. conversionValues merges the format profile with
 * the facts of the source file into plain numbers, and applyConversionValues hands those to the
 * engine's settings handle. Keeping the two apart means that the values can be computed without an
 * engine handle. convertedOutputName separately picks the path to write to.
 */
#include "download/converted_output.h"

#include "formats/data/codec_analysis.h"
#include "foundation/util/output_names.h"

#include <strovex.h>

#include <QFileInfo>

namespace ombrix::download {
namespace {

// The match is exact, case included.
bool isSourceWord(const QString& value)
{
    return value == QLatin1String("Original") || value == QLatin1String("Auto");
}

// Text that isn't wholly an unsigned number, such as "128k" or "-5", gives 0, which the callers
// treat as not given or pass on as it is.
unsigned number(const QString& text)
{
    bool ok = false;
    const unsigned value = text.toUInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString convertedOutputName(const QString& source, const QString& extension)
{
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    const QString folder = source.left(slash);
    const QString file = source.mid(slash + 1);
    // The dot is looked for in the file name alone, so one in a folder name doesn't count. Only
    // the last extension goes: "/v/clip.tar.mp4" with "mkv" gives "/v/clip.tar_lumbrisa.mkv".
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? file : file.left(dot);
    const auto name = [&](const QString& number) {
        QString path = folder + QLatin1Char('/') + base + QStringLiteral("_lumbrisa") + number +
                       QLatin1Char('.') + extension;
        return path.replace(QStringLiteral("//"), QStringLiteral("/"));
    };
    QString path = name(QString());
    // The plain name is tried first, then 1, 2 and so on until one is free.
    for (int n = 1; outputPathTaken(path); ++n)
        path = name(QString::number(n));
    return path;
}

// Each side falls back by itself: "1280*0" with a 1920 x 1080 source gives 1280 x 1080. Text
// without a star, such as "Original", gives the source's size.
QSize outputFrameSize(const QString& resolution, QSize source)
{
    const int star = resolution.indexOf(QLatin1Char('*'));
    int width = 0;
    int height = 0;
    if (star >= 0) {
        width = int(number(resolution.left(star)));
        height = int(number(resolution.mid(star + 1)));
    }
    return QSize(width > 0 ? width : source.width(), height > 0 ? height : source.height());
}

ConversionValues conversionValues(const FormatProfile& profile, const SourceFacts& source)
{
    ConversionValues v;
    v.videoCodec = profile.hasVideo ? AVCodecAnalysis::GetVideoCodec(profile.V_Encoder) : -1;
    v.frameSize = outputFrameSize(profile.V_Resolution, QSize(source.width, source.height));
    v.videoKbps = isSourceWord(profile.V_BitRate) ? 0 : int(number(profile.V_BitRate));
    const QString container = profile.V_Format.toUpper();
    // Compared in upper case, so the profile may write the container in any case.
    v.constantFrameRate = container == QLatin1String("AVI") ||
                          container == QLatin1String("MPEGTS") ||
                          container == QLatin1String("MPEG1VIDEO");
    if (profile.hasVideo && !isSourceWord(profile.V_FrameRate)) {
        // The fraction is dropped, so "29.97" is looked up as 29; negative or unreadable text
        // becomes 0.
        const unsigned fps = unsigned(qMax(0.0, profile.V_FrameRate.toDouble()));
        unsigned num = 0;
        unsigned den = 1;
        AVCodecAnalysis::GetVideoFrameRate(fps, num, den);
        // A numerator still 0 after the lookup leaves the defaults, which stand for the source's
        // rate.
        if (num != 0) {
            v.frameRateNum = num;
            v.frameRateDen = den;
        }
    }
    v.audioCodec = AVCodecAnalysis::GetAudioCodec(profile.A_Encoder);
    v.channels = profile.A_Channel == QLatin1String("Original") ? source.channels
                                                                : int(number(profile.A_Channel));
    v.sampleRate = isSourceWord(profile.A_SampleRate) ? int(source.sampleRate)
                                                      : int(number(profile.A_SampleRate));
    // The engine takes kbit/s; the file's own rate is in bit/s.
    v.audioKbps = isSourceWord(profile.A_BitRate) ? int(source.audioBitRate / 1000)
                                                  : int(number(profile.A_BitRate));
    // Format and extension are set together or not at all; if the profile lacks either, both stay
    // empty.
    if (!profile.V_Format.isEmpty() && !profile.V_Extend.isEmpty()) {
        v.format = profile.V_Format.toLower();
        v.extension = profile.V_Extend.toLower();
    }
    return v;
}

// The constant-rate flag and the frame rate are set only when the values ask for them; otherwise
// the handle keeps what it had. The volume is the one setting that doesn't come from the values.
void applyConversionValues(void* config, const ConversionValues& v)
{
    Config_SetVideoFormat(config, v.videoCodec);
    Config_SetVideoSize(config, v.frameSize.width(), v.frameSize.height());
    Config_SetVideoBitRate(config, v.videoKbps);
    if (v.constantFrameRate)
        Config_SetVideoFrameRateFlag(config, 1);
    if (v.frameRateNum != 0)
        Config_SetVideoFrameRate(config, int(v.frameRateNum), int(v.frameRateDen));
    Config_SetAudioFormat(config, v.audioCodec);
    Config_SetAudioChannels(config, v.channels);
    Config_SetAudioSampleRate(config, v.sampleRate);
    Config_SetAudioBitRate(config, v.audioKbps);
    Config_SetAudioVolume(config, 100);
}

} // namespace ombrix::download

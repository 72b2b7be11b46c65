// The media engine's codec ids for the encoder names of the profiles and of
// "VideoSetting.xml", and the exact fraction of a whole-number frame rate.
#pragma once

#include <QString>

class AVCodecAnalysis
{
public:
    AVCodecAnalysis() = delete;

    // The id of the first row named `name`, in any case; 0 when no row is. The result
    // also stays in m_videoCodec and m_audioCodec.
    static int GetVideoCodec(const QString& name);
    static int GetAudioCodec(const QString& name);

    // 23, 29 and 59 stand for the NTSC rates 24000/1001, 30000/1001 and 60000/1001;
    // any other count of frames per second is fps/1.
    static void GetVideoFrameRate(unsigned fps, unsigned& num, unsigned& den);

    static int m_videoCodec;
    static int m_audioCodec;
};

// Calls not built yet answer 0; each moves to its own file as it is built.
#include <strovex.h>

extern "C" {

void* Info_Create(int)
{
    return nullptr;
}
int Info_Open(void*, const char*)
{
    return 0;
}
int Info_OpenDVD(void*, const char*)
{
    return 0;
}
void Info_Close(void*)
{}
void Info_Release(void*)
{}
int Info_GetProgrCount(void*)
{
    return 0;
}
int Info_SetProgrIndex(void*, int)
{
    return 0;
}
const char* Info_GetProgrName(void*)
{
    return nullptr;
}
int Info_GetVideoCount(void*)
{
    return 0;
}
int Info_GetAudioCount(void*)
{
    return 0;
}
int Info_GetSubtlCount(void*)
{
    return 0;
}
const char* Info_GetFormatName(void*)
{
    return nullptr;
}
int64_t Info_GetDuration(void*)
{
    return 0;
}
int Info_GetVideoWidth(void*)
{
    return 0;
}
int Info_GetVideoHeight(void*)
{
    return 0;
}
int Info_GetVideoAspectRatioX(void*)
{
    return 0;
}
int Info_GetVideoAspectRatioY(void*)
{
    return 0;
}
int Info_GetVideoFrameRate(void*)
{
    return 0;
}
uint32_t Info_GetVideoBitRate(void*)
{
    return 0;
}
uint32_t Info_GetAudioBitRate(void*)
{
    return 0;
}
uint32_t Info_GetAudioSampleRate(void*)
{
    return 0;
}
int Info_GetAudioChannels(void*)
{
    return 0;
}
int Info_SetAudioIndex(void*, int)
{
    return 0;
}
const char* Info_GetAudioLanguage(void*)
{
    return nullptr;
}
int Info_SetSubtlIndex(void*, int)
{
    return 0;
}
const char* Info_GetSubtlLanguage(void*)
{
    return nullptr;
}
int Info_SetSubtlFile(void*, const char*)
{
    return 0;
}
int Info_EnableClosedCaption(void*, int)
{
    return 0;
}
int Info_CanSeek(void*)
{
    return 0;
}
const unsigned char* Info_GetVideoImage(void*, int64_t, int, int, int)
{
    return nullptr;
}
void* Config_Create(void)
{
    return nullptr;
}
void Config_Release(void*)
{}
void Config_SetVideoFormat(void*, int)
{}
void Config_SetAudioFormat(void*, int)
{}
void Config_SetVideoSize(void*, int, int)
{}
void Config_SetVideoBitRate(void*, int)
{}
void Config_SetVideoFrameRateFlag(void*, int)
{}
void Config_SetVideoFrameRate(void*, int, int)
{}
void Config_SetAudioChannels(void*, int)
{}
void Config_SetAudioSampleRate(void*, int)
{}
void Config_SetAudioBitRate(void*, int)
{}
void Config_SetAudioVolume(void*, int)
{}
void Config_SetVideoCropf(void*, double, double, double, double)
{}
void Config_SetVideoRotate(void*, int)
{}
void Config_SetVideoMirror(void*, int)
{}
void Config_SetVideoAspectRatio(void*, int, int)
{}
void Config_SetVideoPadAndColor(void*, int, uint32_t)
{}
void Config_SetProgrIndex(void*, int)
{}
void Config_SetAudioIndex(void*, int)
{}
void Config_SetSubtlIndex(void*, int)
{}
void Config_EnableClosedCaption(void*, int)
{}
void Config_SetSubtlFile(void*, const char*)
{}
void Config_SetSubtlAlpha(void*, int)
{}
void Config_SetSubtlScale(void*, int, int)
{}
void Config_SetSubtlDelay(void*, int64_t)
{}
void Config_SetSubtlTextFont(void*, const char*)
{}
void Config_SetSubtlTextBold(void*, int)
{}
void Config_SetSubtlTextItalic(void*, int)
{}
void Config_SetSubtlTextUnderline(void*, int)
{}
void Config_SetSubtlTextStrikeout(void*, int)
{}
void Config_SetSubtlTextSize(void*, int)
{}
void Config_SetSubtlTextColor(void*, uint32_t)
{}
void Config_SetSubtlTextShadowColor(void*, uint32_t)
{}
void Config_SetSubtlTextOutlineColor(void*, uint32_t)
{}
void Config_SetSubtlTextShadowOffset(void*, double)
{}
void Config_SetSubtlTextOutlineSize(void*, double)
{}
void Config_SetWatermarkText(void*, const char*)
{}
void Config_SetWatermarkTextFont(void*, const char*)
{}
void Config_SetWatermarkTextAlpha(void*, int)
{}
void Config_SetWatermarkTextScale(void*, int, int)
{}
void Config_SetWatermarkTextSize(void*, int)
{}
void Config_SetWatermarkTextBold(void*, int)
{}
void Config_SetWatermarkTextItalic(void*, int)
{}
void Config_SetWatermarkTextUnderline(void*, int)
{}
void Config_SetWatermarkTextStrikeout(void*, int)
{}
void Config_SetWatermarkTextColor(void*, uint32_t)
{}
void Config_SetWatermarkTextShadowColor(void*, uint32_t)
{}
void Config_SetWatermarkTextOutlineColor(void*, uint32_t)
{}
void Config_SetWatermarkTextShadowOffset(void*, double)
{}
void Config_SetWatermarkTextOutlineSize(void*, double)
{}
void Config_SetWatermarkTextPosition(void*, double, double)
{}
void Config_SetWatermarkTextLayerTopmost(void*, int)
{}
void Config_SetWatermarkImageFile(void*, const char*)
{}
void Config_SetWatermarkImageAlpha(void*, int)
{}
void Config_SetWatermarkImageScale(void*, int, int)
{}
void Config_SetWatermarkImagePosition(void*, double, double)
{}
void* Converter_Create(int)
{
    return nullptr;
}
int Converter_Open(void*, const char*, const char*, const char*, void*)
{
    return 0;
}
int Converter_OpenDVD(void*, const char*, const char*, const char*, void*)
{
    return 0;
}
int Converter_SetSplitTime(void*, int64_t, int64_t)
{
    return 0;
}
int Converter_Start(void*)
{
    return 0;
}
int Converter_Pause(void*)
{
    return 0;
}
int Converter_Stop(void*)
{
    return 0;
}
int Converter_IsCompleted(void*)
{
    return 0;
}
int Converter_HasFailed(void*)
{
    return 0;
}
int64_t Converter_GetDuration(void*)
{
    return 0;
}
int64_t Converter_GetConvertTime(void*)
{
    return 0;
}
int Converter_Close(void*)
{
    return 0;
}
void Converter_Release(void*)
{}
void* Merger_Create(int)
{
    return nullptr;
}
int Merger_Open(void*, const char*, const char*, void*)
{
    return 0;
}
int Merger_Start(void*)
{
    return 0;
}
int Merger_AddTask(void*, const char*, int64_t, int64_t, void*)
{
    return 0;
}
int Merger_AddDVDTask(void*, const char*, int64_t, int64_t, void*)
{
    return 0;
}
int Merger_IsCompleted(void*)
{
    return 0;
}
int Merger_HasFailed(void*)
{
    return 0;
}
int64_t Merger_GetDuration(void*)
{
    return 0;
}
int64_t Merger_GetConvertTime(void*)
{
    return 0;
}
int Merger_Stop(void*)
{
    return 0;
}
int Merger_Close(void*)
{
    return 0;
}
void Merger_Release(void*)
{}
void* Player_Create(int)
{
    return nullptr;
}
int Player_Open(void*, const char*)
{
    return 0;
}
int Player_OpenEx(void*, const char*, int, int, int, int)
{
    return 0;
}
int Player_OpenDVD(void*, const char*)
{
    return 0;
}
int Player_OpenDVDEx(void*, const char*, int, int, int, int)
{
    return 0;
}
void Player_Close(void*)
{}
void Player_Release(void*)
{}
int Player_SetProgrIndex(void*, int)
{
    return 0;
}
int Player_SetVideoIndex(void*, int)
{
    return 0;
}
int Player_SetAudioIndex(void*, int)
{
    return 0;
}
int Player_SetSubtlIndex(void*, int)
{
    return 0;
}
int Player_EnableClosedCaption(void*, int)
{
    return 0;
}
int Player_SetSubtlFile(void*, const char*)
{
    return 0;
}
int Player_Play(void*)
{
    return 0;
}
int Player_Pause(void*)
{
    return 0;
}
int Player_Stop(void*)
{
    return 0;
}
int Player_IsCompleted(void*)
{
    return 0;
}
int Player_Seek(void*, int64_t)
{
    return 0;
}
int Player_FrameStep(void*, int)
{
    return 0;
}
int Player_ShowVideoFrame(void*)
{
    return 0;
}
int Player_HasVideo(void*)
{
    return 0;
}
int Player_HasAudio(void*)
{
    return 0;
}
int64_t Player_GetDuration(void*)
{
    return 0;
}
int64_t Player_GetPlayTime(void*)
{
    return 0;
}
int Player_GetVideoWidth(void*)
{
    return 0;
}
int Player_GetVideoHeight(void*)
{
    return 0;
}
int Player_GetVideoAspectRatioX(void*)
{
    return 0;
}
int Player_GetVideoAspectRatioY(void*)
{
    return 0;
}
void Player_SetAudioVolume(void*, int)
{}
void Player_SetVideoFrameHandle(void*, StrovexFrameCallback, void*)
{}
void Player_SetOrignalVideoFrameHandle(void*, StrovexFrameCallback, void*)
{}
void Player_EnableVideoCropBorder(void*, int)
{}
void Player_EnableWatermarkTextBorder(void*, int)
{}
void Player_EnableWatermarkImageBorder(void*, int)
{}
void Player_SetVideoCrop(void*, double, double, double, double)
{}
void Player_SetVideoRotate(void*, int)
{}
void Player_SetVideoMirror(void*, int)
{}
void Player_SetVideoAspectRatio(void*, int, int)
{}
void Player_SetVideoPadAndColor(void*, int, uint32_t)
{}
void Player_SetSubtlAlpha(void*, int)
{}
void Player_SetSubtlScale(void*, int, int)
{}
void Player_SetSubtlDelay(void*, int64_t)
{}
void Player_SetSubtlTextFont(void*, const char*)
{}
void Player_SetSubtlTextBold(void*, int)
{}
void Player_SetSubtlTextItalic(void*, int)
{}
void Player_SetSubtlTextUnderline(void*, int)
{}
void Player_SetSubtlTextStrikeout(void*, int)
{}
void Player_SetSubtlTextSize(void*, int)
{}
void Player_SetSubtlTextColor(void*, uint32_t)
{}
void Player_SetSubtlTextShadowColor(void*, uint32_t)
{}
void Player_SetSubtlTextOutlineColor(void*, uint32_t)
{}
void Player_SetSubtlTextShadowOffset(void*, double)
{}
void Player_SetSubtlTextOutlineSize(void*, double)
{}
void Player_SetWatermarkText(void*, const char*)
{}
void Player_SetWatermarkTextFont(void*, const char*)
{}
void Player_SetWatermarkTextAlpha(void*, int)
{}
void Player_SetWatermarkTextScale(void*, int, int)
{}
void Player_SetWatermarkTextSize(void*, int)
{}
void Player_SetWatermarkTextBold(void*, int)
{}
void Player_SetWatermarkTextItalic(void*, int)
{}
void Player_SetWatermarkTextUnderline(void*, int)
{}
void Player_SetWatermarkTextStrikeout(void*, int)
{}
void Player_SetWatermarkTextColor(void*, uint32_t)
{}
void Player_SetWatermarkTextShadowColor(void*, uint32_t)
{}
void Player_SetWatermarkTextOutlineColor(void*, uint32_t)
{}
void Player_SetWatermarkTextShadowOffset(void*, double)
{}
void Player_SetWatermarkTextOutlineSize(void*, double)
{}
void Player_SetWatermarkTextPosition(void*, double, double)
{}
void Player_SetWatermarkTextLayerTopmost(void*, int)
{}
void Player_SetWatermarkImageFile(void*, const char*)
{}
void Player_SetWatermarkImageAlpha(void*, int)
{}
void Player_SetWatermarkImageScale(void*, int, int)
{}
void Player_SetWatermarkImagePosition(void*, double, double)
{}
double Player_GetWatermarkTextWidth(void*)
{
    return 0.0;
}
double Player_GetWatermarkTextHeight(void*)
{
    return 0.0;
}
double Player_GetWatermarkImageWidth(void*)
{
    return 0.0;
}
double Player_GetWatermarkImageHeight(void*)
{
    return 0.0;
}
int Frame_GetVideoFormat(void*)
{
    return 0;
}
int Frame_GetVideoWidth(void*)
{
    return 0;
}
int Frame_GetVideoHeight(void*)
{
    return 0;
}
int Frame_GetVideoStride0(void*)
{
    return 0;
}
unsigned char* Frame_GetVideoData0(void*)
{
    return nullptr;
}
}

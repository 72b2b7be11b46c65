// Calls not built yet answer 0; each moves to its own file as it is built.
#include <strovex.h>

extern "C" {

// Null is the handle here, and the other calls in this block take their handle unnamed and never
// read it, so passing that null back into them is harmless. C linkage allows one definition per
// name: a call that moves to its own file has to leave here in the same change, or the link fails
// on a duplicate symbol.
void* Player_Create(int)
{
    return nullptr;
}
// The path is neither read nor kept, so the caller may free its string as soon as the call
// returns. The same holds for the other string arguments below.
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
// A constant 0 means that a loop waiting for a nonzero answer here would not end.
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
// The two time calls return 64 bits where their neighbours return int, and a caller working out
// progress as play time over duration must test for 0 before dividing.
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
// Both halves of the ratio are 0, so a caller has to check the Y part before it divides by it.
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
// Neither the callback nor its context pointer is stored, so no frame is delivered through it and
// the context needs no particular lifetime.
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
// The four size calls return double, unlike the int sizes of the video, and 0.0 describes a box
// with no extent.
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
// The frame getters agree with one another: height and stride are 0 and the data pointer is null,
// so a copy of stride times height bytes asks for 0 bytes.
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
// Null goes with the stride of 0 above; a caller must test the pointer before it reads a pixel.
unsigned char* Frame_GetVideoData0(void*)
{
    return nullptr;
}
}

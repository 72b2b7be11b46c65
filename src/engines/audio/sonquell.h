// The audio library: plays one music file at a time through the media engine's
// decoding and sound output, and reads music tags and cover pictures.
//
// Paths go in as zero-terminated UCS-4 (one 32-bit unit a character), of any length.
// Times are milliseconds. Every object is made and released by the calls at the end.
#pragma once

#include <cstdint>

// A decoding source: one open file and the volume it sounds at.
class IAudioFilter
{
public:
    // Opens the file; 0 on success, negative when it cannot be played.
    virtual int Open(const uint32_t* path) = 0;
    // 0 is silent, 100 is full.
    virtual void SetVolume(int volume) = 0;

protected:
    virtual ~IAudioFilter() = default;
};

// Plays the source it is given.
class IAudioPlayer
{
public:
    enum State { Stopped = 0, Playing = 1, Paused = 2, Ended = 4 };

    virtual void SetSource(IAudioFilter* source) = 0;
    // Starts, or resumes at the held position.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual int GetState() = 0;
    virtual int GetDuration() = 0;
    virtual int GetPosition() = 0;
    virtual void Seek(int milliseconds) = 0;

protected:
    virtual ~IAudioPlayer() = default;
};

// One tag frame: a text (zero-terminated UCS-4) or the bytes of a picture. `kind` says
// which text: 1 title, 2 artist, 3 album, 4 year, 5 genre. The reader owns `data`
// until its next Open.
struct AudioTagFrame
{
    int32_t reserved = 0;
    int32_t kind = 0;
    int32_t isPicture = 0;
    int32_t size = 0; // bytes of data; 0: nothing
    const void* data = nullptr;
};

// Reads the tags of MP3, M4A, FLAC, Ogg, WMA and the other files TagLib knows.
class IAudioTag
{
public:
    // Makes the file current; negative when it is no file that can be read. A kind of
    // file without tags of its own opens with no frames.
    virtual int Open(const uint32_t* path) = 0;
    virtual int GetFrameCount() = 0;
    // The frame at 0..count-1; an empty frame outside.
    virtual AudioTagFrame GetFrame(int index) = 0;

    virtual ~IAudioTag() = default;
};

IAudioPlayer* CreatePlayer();
void DestroyPlayer(IAudioPlayer* player);
IAudioFilter* CreateFilter();
void DestroyFilter(IAudioFilter* filter);
// The caller owns the reader and deletes it.
IAudioTag* CreateTag();

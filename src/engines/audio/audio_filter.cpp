/*
 * Wraps one media engine player, made and released with the object, and opens one file on it at a
 * time.
 */
#include "audio_filter.h"

#include "ucs4_path.h"

#include <strovex.h>

#include <algorithm>
#include <new>

namespace sonquell {

AudioFilter::AudioFilter()
    : m_player(Player_Create(-1))
{}

AudioFilter::~AudioFilter()
{
    Player_Stop(m_player);
    Player_Close(m_player);
    Player_Release(m_player);
}

// The old file is stopped first; a failed open leaves isOpen false, so AudioPlayer sees no engine.
int AudioFilter::Open(const uint32_t* path)
{
    Player_Stop(m_player);
    const std::string file = utf8FromUcs4(path);
    m_open = !file.empty() && Player_Open(m_player, file.c_str()) != 0;
    return m_open ? 0 : -1;
}

void AudioFilter::SetVolume(int volume)
{
    Player_SetAudioVolume(m_player, std::clamp(volume, 0, 100));
}

} // namespace sonquell

IAudioFilter* CreateFilter()
{
    return new (std::nothrow) sonquell::AudioFilter;
}

// The interface's destructor is protected, so deletion goes through the concrete class.
void DestroyFilter(IAudioFilter* filter)
{
    delete static_cast<sonquell::AudioFilter*>(filter);
}

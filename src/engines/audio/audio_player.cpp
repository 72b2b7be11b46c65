/*
 * Drives the engine player that belongs to the current AudioFilter and keeps the playback state
 * beside it. The source is borrowed, so it must outlive its use here.
 */
#include "audio_player.h"

#include "audio_filter.h"

#include <strovex.h>

#include <new>

namespace sonquell {

// Null without a source, or when its last Open failed.
void* AudioPlayer::engine() const
{
    return m_source && m_source->isOpen() ? m_source->engine() : nullptr;
}

void AudioPlayer::SetSource(IAudioFilter* source)
{
    m_source = static_cast<AudioFilter*>(source);
    m_state = Stopped;
}

void AudioPlayer::Play()
{
    void* player = engine();
    if (!player)
        return;
    if (Player_IsCompleted(player))
        Player_Stop(player);
    if (Player_Play(player))
        m_state = Playing;
}

void AudioPlayer::Pause()
{
    if (Player_Pause(engine()))
        m_state = Paused;
}

void AudioPlayer::Stop()
{
    Player_Stop(engine());
    m_state = Stopped;
}

// The end of a file is noticed here, when the state is asked for; Ended then stays until another
// call changes it.
int AudioPlayer::GetState()
{
    void* player = engine();
    if (m_state == Playing && player && Player_IsCompleted(player))
        m_state = Ended;
    return m_state;
}

int AudioPlayer::GetDuration()
{
    return static_cast<int>(Player_GetDuration(engine()) / 1000);
}

int AudioPlayer::GetPosition()
{
    return static_cast<int>(Player_GetPlayTime(engine()) / 1000);
}

void AudioPlayer::Seek(int milliseconds)
{
    // Milliseconds are widened before the factor of 1000: 3,000,000 ms gives 3,000,000,000, too
    // large for a 32-bit int.
    Player_Seek(engine(), static_cast<int64_t>(milliseconds < 0 ? 0 : milliseconds) * 1000);
}

} // namespace sonquell

IAudioPlayer* CreatePlayer()
{
    return new (std::nothrow) sonquell::AudioPlayer;
}

void DestroyPlayer(IAudioPlayer* player)
{
    delete static_cast<sonquell::AudioPlayer*>(player);
}

// Plays the source it is given, and tells its state, length and position.
#pragma once

#include <sonquell.h>

namespace sonquell {

class AudioFilter;

class AudioPlayer : public IAudioPlayer
{
public:
    void SetSource(IAudioFilter* source) override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetState() override;
    int GetDuration() override;
    int GetPosition() override;
    void Seek(int milliseconds) override;

private:
    void* engine() const;

    AudioFilter* m_source = nullptr;
    int m_state = Stopped;
};

} // namespace sonquell

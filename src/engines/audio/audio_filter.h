// A decoding source: one music file opened on a player of the media engine, which
// decodes it and owns the sound output.
#pragma once

#include <sonquell.h>

namespace sonquell {

class AudioFilter : public IAudioFilter
{
public:
    AudioFilter();
    ~AudioFilter() override;
    AudioFilter(const AudioFilter&) = delete;
    AudioFilter& operator=(const AudioFilter&) = delete;

    int Open(const uint32_t* path) override;
    void SetVolume(int volume) override;

    // The engine's player; null when it could not be made.
    void* engine() const { return m_player; }
    bool isOpen() const { return m_open; }

private:
    void* m_player = nullptr;
    bool m_open = false;
};

} // namespace sonquell

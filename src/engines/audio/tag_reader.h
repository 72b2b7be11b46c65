// The tag reader: the texts and cover pictures of one music file as frames.
#pragma once

#include <sonquell.h>

#include <string>
#include <vector>

namespace sonquell {

class TagReader : public IAudioTag
{
public:
    int Open(const uint32_t* path) override;
    int GetFrameCount() override { return static_cast<int>(m_frames.size()); }
    AudioTagFrame GetFrame(int index) override;

private:
    struct Held
    {
        int kind = 0;
        bool picture = false;
        std::u32string text; // zero-terminated by the string itself
        std::string bytes;
    };
    std::vector<Held> m_frames;
};

} // namespace sonquell

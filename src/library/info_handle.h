// A media engine information handle that closes and releases itself.
#pragma once

#include <strovex.h>

#include <memory>

struct InfoRelease
{
    void operator()(void* info) const
    {
        Info_Close(info);
        Info_Release(info);
    }
};

using InfoHandle = std::unique_ptr<void, InfoRelease>;

inline InfoHandle makeInfoHandle()
{
    return InfoHandle(Info_Create(-1));
}

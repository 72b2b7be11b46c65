/*
 * Keeps one table, shared by the process and locked on each access, of live handles and their
 * types; a lookup succeeds only when both address and type match.
 */
#include "handle_guard.h"

extern "C" {
#include <libavutil/log.h>
}

namespace strovex {

HandleRegistry& HandleRegistry::instance()
{
    static HandleRegistry* registry = [] {
        // The libraries' own logging stays off the terminal.
        av_log_set_level(AV_LOG_QUIET);
        // Never deleted, so handles released while static objects are destroyed still find it.
        return new HandleRegistry;
    }();
    return *registry;
}

void HandleRegistry::add(void* handle, std::type_index kind)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.insert_or_assign(handle, kind);
}

void HandleRegistry::remove(void* handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.erase(handle);
}

bool HandleRegistry::holds(void* handle, std::type_index kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_live.find(handle);
    return found != m_live.end() && found->second == kind;
}

} // namespace strovex

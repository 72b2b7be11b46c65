// The engine's handles are opaque pointers from callers that may pass 0, a released
// handle or one of another kind. Each live handle is registered with its kind, so such
// a call answers 0 instead of touching freed memory.
#pragma once

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace strovex {

class HandleRegistry
{
public:
    static HandleRegistry& instance();
    void add(void* handle, std::type_index kind);
    void remove(void* handle);
    bool holds(void* handle, std::type_index kind) const;

private:
    mutable std::mutex m_mutex; // guards m_live
    std::unordered_map<void*, std::type_index> m_live;
};

template <typename T, typename... Args> void* newHandle(Args&&... args)
{
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object)
        HandleRegistry::instance().add(object, typeid(T));
    return object;
}

template <typename T> T* handleOf(void* handle)
{
    return handle && HandleRegistry::instance().holds(handle, typeid(T)) ? static_cast<T*>(handle)
                                                                         : nullptr;
}

template <typename T> void releaseHandle(void* handle)
{
    if (T* object = handleOf<T>(handle)) {
        HandleRegistry::instance().remove(handle);
        delete object;
    }
}

} // namespace strovex

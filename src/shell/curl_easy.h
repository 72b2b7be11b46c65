// An owned libcurl easy handle set up the way every transfer of the application starts:
// HTTP and HTTPS only, certificate checks on, no redirect from HTTPS down to HTTP, no
// signals, nothing on the terminal.
#pragma once

#include <curl/curl.h>

#include <QByteArray>
#include <QString>

#include <memory>

class CurlEasy
{
public:
    // `address` as the user or a setting gives it.
    explicit CurlEasy(const QString& address);

    CURL* get() const { return m_handle.get(); }
    explicit operator bool() const { return m_handle != nullptr; }

    template <typename T> void set(CURLoption option, T value)
    {
        curl_easy_setopt(m_handle.get(), option, value);
    }
    CURLcode perform() { return curl_easy_perform(m_handle.get()); }
    // Why the last perform failed, for the debug stream.
    const char* error() const { return m_error; }

private:
    struct Cleanup
    {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    std::unique_ptr<CURL, Cleanup> m_handle;
    QByteArray m_address;
    QByteArray m_authorities;
    char m_error[CURL_ERROR_SIZE] = {};
};

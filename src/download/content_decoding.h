// Undoing a Content-Encoding: a server may send a file gzip- or deflate-encoded, its
// length and ranges counting the encoded bytes. The download keeps those bytes as they
// came and decodes them once they are all there; a stream that ends before its last
// block is cut, not whole.
#pragma once

#include <QByteArray>

#include <memory>

namespace ombrix::download {

enum class ContentEncoding { Identity, Gzip, Deflate, Unreadable };

// The encoding that a Content-Encoding value names ("gzip", "x-gzip", "deflate", none or
// "identity"); Unreadable for any other, or for more than one.
ContentEncoding contentEncodingOf(const QByteArray& value);

class ContentDecoder
{
public:
    explicit ContentDecoder(ContentEncoding encoding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Appends the decoded bytes of the next encoded ones to out; false when they are
    // damaged, or when bytes follow the end of the encoded stream.
    bool decode(const QByteArray& encoded, QByteArray& out);
    bool identity() const { return m_encoding == ContentEncoding::Identity; }
    // Whether the encoded stream has ended whole.
    bool ended() const { return m_encoding == ContentEncoding::Identity || m_ended; }

private:
    struct Stream;
    bool start(const QByteArray& first);

    ContentEncoding m_encoding;
    std::unique_ptr<Stream> m_stream;
    bool m_ended = false;
    bool m_damaged = false;
};

} // namespace ombrix::download

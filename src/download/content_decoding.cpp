/*
 * Turns the encoded bytes of a download back into plain ones with zlib, piece by piece.
 * contentEncodingOf picks the encoding from the header value, and a ContentDecoder made for it
 * takes the pieces in order through decode. The first piece that isn't empty opens the zlib
 * stream, which then carries its state from call to call. Damage is final: once a piece fails,
 * later calls fail too.
 */
#include "download/content_decoding.h"

#include <QList>

#include <zlib.h>

namespace ombrix::download {

namespace {
// Room added to the output for one inflate call, 262144 bytes; what the call leaves unused is cut
// off again.
constexpr int kOutChunk = 1 << 18;
}

// Empty tokens and "identity" are dropped before counting, so "identity, GZIP" gives Gzip, while
// "gzip, gzip" counts as two and gives Unreadable.
ContentEncoding contentEncodingOf(const QByteArray& value)
{
    QList<QByteArray> named;
    for (const QByteArray& token : value.split(',')) {
        const QByteArray name = token.trimmed().toLower();
        if (!name.isEmpty() && name != "identity")
            named << name;
    }
    if (named.isEmpty())
        return ContentEncoding::Identity;
    if (named.size() > 1)
        return ContentEncoding::Unreadable;
    if (named.first() == "gzip" || named.first() == "x-gzip")
        return ContentEncoding::Gzip;
    if (named.first() == "deflate")
        return ContentEncoding::Deflate;
    return ContentEncoding::Unreadable;
}

// Holds the zlib state. inflateEnd may run only after inflateInit2 succeeded, which is what open
// records.
struct ContentDecoder::Stream
{
    z_stream z{};
    bool open = false;
    ~Stream()
    {
        if (open)
            inflateEnd(&z);
    }
};

ContentDecoder::ContentDecoder(ContentEncoding encoding)
    : m_encoding(encoding)
{}

// Defined here because unique_ptr needs the complete Stream type to delete it.
ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::start(const QByteArray& first)
{
    m_stream = std::make_unique<Stream>();
    int window = 15 + 16; // gzip
    if (m_encoding == ContentEncoding::Deflate) {
        // "deflate" is meant to come in its zlib wrapping, but some servers send the bare
        // blocks: the wrapping is told by its two-byte header.
        const auto cmf = static_cast<unsigned char>(first.at(0));
        const auto flg = static_cast<unsigned char>(first.size() > 1 ? first.at(1) : 0);
        // A zlib header has 8 in the low four bits of its first byte, and its two bytes as one
        // big-endian number divide by 31: 0x78 0x9c is 30876, or 31 * 996. A negative window tells
        // zlib to expect no header.
        const bool wrapped = (cmf & 0x0f) == 8 && ((cmf << 8) | flg) % 31 == 0;
        window = wrapped ? 15 : -15;
    }
    if (inflateInit2(&m_stream->z, window) != Z_OK)
        return false;
    m_stream->open = true;
    return true;
}

bool ContentDecoder::decode(const QByteArray& encoded, QByteArray& out)
{
    if (m_damaged)
        return false;
    // Must come before start, which reads the first byte.
    if (encoded.isEmpty())
        return true;
    if (m_encoding == ContentEncoding::Identity) {
        out += encoded;
        return true;
    }
    if (m_encoding == ContentEncoding::Unreadable || (!m_stream && !start(encoded))) {
        m_damaged = true;
        return false;
    }
    z_stream& z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(encoded.constData()));
    z.avail_in = static_cast<uInt>(encoded.size());
    while (z.avail_in > 0) {
        if (m_ended) {
            // Only another gzip member may follow the end of one.
            if (m_encoding != ContentEncoding::Gzip || z.next_in[0] != 0x1f ||
                inflateReset(&z) != Z_OK) {
                m_damaged = true;
                return false;
            }
            m_ended = false;
        }
        // Output is appended, so bytes already in out stay, even when this call fails.
        const int before = out.size();
        out.resize(before + kOutChunk);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        z.avail_out = kOutChunk;
        const int r = inflate(&z, Z_NO_FLUSH);
        out.resize(before + kOutChunk - static_cast<int>(z.avail_out));
        if (r == Z_STREAM_END) {
            m_ended = true;
        } else if (r != Z_OK && !(r == Z_BUF_ERROR && z.avail_out == 0)) {
            m_damaged = true;
            return false;
        }
    }
    // Decoded bytes may still wait inside for room.
    while (!m_ended) {
        const int before = out.size();
        out.resize(before + kOutChunk);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        z.avail_out = kOutChunk;
        const int r = inflate(&z, Z_NO_FLUSH);
        const int produced = kOutChunk - static_cast<int>(z.avail_out);
        out.resize(before + produced);
        if (r == Z_STREAM_END)
            m_ended = true;
        else if (r == Z_BUF_ERROR || produced == 0)
            break; // it needs more input
        else if (r != Z_OK) {
            m_damaged = true;
            return false;
        }
    }
    return true;
}

} // namespace ombrix::download

/*
 * Turns a list of images and a colour table into one GIF file. writeGif builds the whole file in
 * memory: header, colours and loop request, then a control block and the pixels for each frame.
 * compress reduces a frame's palette indices to LZW codes, and CodeWriter packs those into bytes.
 */
#include "gif_writer.h"

#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace ombrix::artwork {
namespace {

constexpr int kMinCodeSize = 8; // every frame uses the full 256-entry table
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCode = 4095;

// Low byte first: 300 (0x012c) becomes 2c 01. Higher bits are dropped, so values must lie in 0 to
// 65535.
void put16(QByteArray& out, int value)
{
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

// Packs variable-width codes least significant bit first, as GIF wants.
class CodeWriter
{
public:
    void write(int code, int width)
    {
        // At most 7 bits wait here from the last call, so a 12-bit code makes 19 and fits the
        // 32-bit buffer.
        m_bits |= static_cast<quint32>(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.append(static_cast<char>(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(static_cast<char>(m_bits & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

// LZW: the current string grows while the table knows it. Three pixels of value 5 give the codes
// 256, 5, 258, 257: the first pair is stored as 258, which then stands for the second and third
// pixels.
QByteArray compress(const QImage& indexed)
{
    // next[code * 256 + byte]: the code of the string `code` followed by `byte`, 0 for none.
    std::vector<quint16> next(static_cast<size_t>(kMaxCode + 1) * 256, 0);
    CodeWriter writer;
    int codeSize = kMinCodeSize + 1;
    int lastCode = kEnd;
    writer.write(kClear, codeSize);
    int current = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int value = line[x];
            if (current < 0) {
                current = value;
                continue;
            }
            quint16& slot = next[static_cast<size_t>(current) * 256 + static_cast<size_t>(value)];
            // Zero can mean "none" because stored codes begin at 258.
            if (slot != 0) {
                current = slot;
                continue;
            }
            writer.write(current, codeSize);
            slot = static_cast<quint16>(++lastCode);
            // A reader learns each string one code later than the writer, so the width grows when
            // code 512 is assigned, not 511.
            if (lastCode >= (1 << codeSize))
                ++codeSize;
            if (lastCode == kMaxCode) {
                // The clear code still goes out in 12 bits; what follows starts again with an
                // empty table and 9-bit codes.
                writer.write(kClear, codeSize);
                std::fill(next.begin(), next.end(), 0);
                codeSize = kMinCodeSize + 1;
                lastCode = kEnd;
            }
            current = value;
        }
    }
    if (current >= 0)
        writer.write(current, codeSize);
    writer.write(kEnd, codeSize);
    return writer.finish();
}

} // namespace

bool writeGif(const QString& file, const QVector<QImage>& frames, const QVector<QRgb>& colours,
              int delayMs)
{
    if (frames.isEmpty() || colours.isEmpty() || colours.size() > 256)
        return false;
    QVector<QRgb> table = colours;
    int transparent = -1;
    for (int i = 0; i < table.size(); ++i) {
        if (qAlpha(table.at(i)) == 0) {
            transparent = i;
            break;
        }
    }
    // Pad with a copy of the last entry, so that no pixel maps to an unused entry.
    const QRgb last = table.last();
    // The added elements are zero, a fully transparent black, hence the fill. `last` was copied
    // before because last() would now return one of them.
    table.resize(256);
    std::fill(table.begin() + colours.size(), table.end(), last);

    const QSize size = frames.first().size();
    QByteArray out("GIF89a");
    put16(out, size.width());
    put16(out, size.height());
    out.append(static_cast<char>(0xf7)); // global table of 2^(7+1) colours, 8 bits
    out.append('\0');                    // background colour index
    out.append('\0');                    // square pixels
    for (QRgb c : table) {
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    // Loop for ever.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    put16(out, 0);
    out.append('\0');

    for (const QImage& frame : frames) {
        const QImage indexed = frame.convertToFormat(QImage::Format_ARGB32)
                                   .convertToFormat(QImage::Format_Indexed8, table,
                                                    Qt::ThresholdDither | Qt::AvoidDither);
        out.append("\x21\xf9\x04", 3);
        // Disposal 2 (restore the background) so that transparent frames do not pile up.
        out.append(static_cast<char>((2 << 2) | (transparent >= 0 ? 1 : 0)));
        // GIF counts delays in hundredths of a second, rounded here: 80 ms gives 8, 85 ms gives 9.
        put16(out, (delayMs + 5) / 10);
        out.append(static_cast<char>(transparent >= 0 ? transparent : 0));
        out.append('\0');
        out.append(',');
        put16(out, 0);
        put16(out, 0);
        put16(out, size.width());
        put16(out, size.height());
        out.append('\0'); // no local table, not interlaced
        out.append(static_cast<char>(kMinCodeSize));
        const QByteArray data = compress(indexed);
        // A block's length is a single byte, so 600 bytes go out as 255, 255 and 90; the zero
        // after the loop ends the frame's data.
        for (int i = 0; i < data.size(); i += 255) {
            const QByteArray block = data.mid(i, 255);
            out.append(static_cast<char>(block.size()));
            out.append(block);
        }
        out.append('\0');
    }
    out.append(';');

    // QSaveFile replaces the target only in commit(), so a failed write leaves an earlier picture
    // as it was.
    QSaveFile save(file);
    if (!save.open(QIODevice::WriteOnly))
        return false;
    if (save.write(out) != out.size())
        return false;
    return save.commit();
}

} // namespace ombrix::artwork

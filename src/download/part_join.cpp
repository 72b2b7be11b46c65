/*
 * Works as a resumable copy: step() appends the pieces to a scratch file until its budget is used
 * up, and the open input and m_next carry the position over to the next call. Each chunk passes
 * through one decoder shared by all pieces, so their order matters. When the last piece is in, the
 * totals and the decoder's end are checked before the file is published. Errors go through
 * failed(), which deletes the scratch file.
 */
#include "download/part_join.h"

namespace ombrix::download {

namespace {
constexpr qint64 kChunk = 1 << 20;
}

PartJoin::PartJoin(QString target, QVector<Piece> pieces, ombrix::files::TakenTest taken,
                   std::function<void()> beforeNaming, ContentEncoding encoding)
    : m_target(std::move(target))
    , m_pieces(std::move(pieces))
    , m_taken(std::move(taken))
    , m_beforeNaming(std::move(beforeNaming))
    , m_out(m_target + QStringLiteral("_join"))
    , m_decoder(encoding)
{
    for (const Piece& p : m_pieces)
        m_total += p.length;
}

PartJoin::~PartJoin()
{
    if (!m_done) {
        m_out.close();
        m_out.remove();
    }
}

PartJoin::Progress PartJoin::failed(const QString& why, bool badContent)
{
    m_error = why;
    m_badContent = badContent;
    m_in.close();
    m_out.close();
    m_out.remove();
    return Progress::Failed;
}

PartJoin::Progress PartJoin::step(qint64 budget)
{
    if (!m_out.isOpen()) {
        const QString path = m_out.fileName();
        QFile::remove(path); // what an earlier join left
        QString why;
        if (!ombrix::files::createExclusive(m_out, path, QIODevice::Unbuffered, &why))
            return failed(tr("Cannot write %1: %2").arg(path, why));
    }
    qint64 copied = 0;
    // Tested before each read, so a step can overshoot: a budget of 1 may still copy a full chunk
    // of 1048576 bytes.
    while (m_next < m_pieces.size() && copied < budget) {
        const Piece& piece = m_pieces[m_next];
        if (piece.length == 0) {
            ++m_next;
            continue;
        }
        if (!m_in.isOpen()) {
            // Read only as the part file that the download made, never through a link.
            QString why;
            if (!ombrix::files::openOwnForRead(m_in, piece.path, &why))
                return failed(tr("Cannot read %1: %2").arg(piece.path, why));
        }
        const QByteArray chunk = m_in.read(kChunk);
        if (chunk.isEmpty()) {
            // An empty read can mean the end or an error. The position must equal the length
            // exactly: a 7-byte file for a 5-byte piece ends at 7 and fails.
            const bool whole = m_in.pos() == piece.length && m_in.atEnd();
            m_in.close();
            if (!whole)
                return failed(tr("%1 does not hold its part of the file.").arg(piece.path));
            ++m_next;
            continue;
        }
        QByteArray decoded;
        if (!m_decoder.decode(chunk, decoded))
            return failed(tr("The server sent the file encoded, and the encoding does not "
                             "decode: it was damaged on the way."),
                          true);
        if (m_out.write(decoded) != decoded.size())
            return failed(tr("Cannot write %1: %2").arg(m_out.fileName(), m_out.errorString()));
        copied += chunk.size();
        // Counts bytes before decoding, the unit of the piece lengths summed in m_total.
        m_read += chunk.size();
    }
    if (m_next < m_pieces.size())
        return Progress::More;
    const qint64 written = m_out.size();
    m_out.close();
    // Decoded output may differ in size from the pieces, so written is compared only for identity.
    if (m_read != m_total || (m_decoder.identity() && written != m_total))
        return failed(tr("The joined file has %1 bytes instead of %2.").arg(written).arg(m_total));
    if (!m_decoder.ended())
        return failed(tr("The server sent the file encoded, and the encoding ends before the "
                         "file does: the file was cut short."),
                      true);
    QString why;
    if (m_beforeNaming)
        m_beforeNaming();
    if (!ombrix::files::publishFile(m_out.fileName(), m_target, &m_published, &why, m_taken))
        return failed(tr("Cannot name the file %1: %2").arg(m_target, why));
    // Set only after publishing, so the destructor still removes the scratch file after any
    // earlier exit.
    m_done = true;
    return Progress::Done;
}

} // namespace ombrix::download

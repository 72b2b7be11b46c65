#include "download/part_join.h"

namespace ombrix::download {

namespace {
constexpr qint64 kChunk = 1 << 20;
}

PartJoin::PartJoin(QString target, QVector<Piece> pieces, ombrix::files::TakenTest taken,
                   std::function<void()> beforeNaming)
    : m_target(std::move(target))
    , m_pieces(std::move(pieces))
    , m_taken(std::move(taken))
    , m_beforeNaming(std::move(beforeNaming))
    , m_out(m_target + QStringLiteral("_join"))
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

PartJoin::Progress PartJoin::failed(const QString& why)
{
    m_error = why;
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
            const bool whole = m_in.pos() == piece.length && m_in.atEnd();
            m_in.close();
            if (!whole)
                return failed(tr("%1 does not hold its part of the file.").arg(piece.path));
            ++m_next;
            continue;
        }
        if (m_out.write(chunk) != chunk.size())
            return failed(tr("Cannot write %1: %2").arg(m_out.fileName(), m_out.errorString()));
        copied += chunk.size();
    }
    if (m_next < m_pieces.size())
        return Progress::More;
    const qint64 size = m_out.size();
    m_out.close();
    if (size != m_total)
        return failed(tr("The joined file has %1 bytes instead of %2.").arg(size).arg(m_total));
    QString why;
    if (m_beforeNaming)
        m_beforeNaming();
    if (!ombrix::files::publishFile(m_out.fileName(), m_target, &m_published, &why, m_taken))
        return failed(tr("Cannot name the file %1: %2").arg(m_target, why));
    m_done = true;
    return Progress::Done;
}

} // namespace ombrix::download

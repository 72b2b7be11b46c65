// Joins the part files of a download, in order, into a fresh file beside the target, a
// bounded step at a time so that the event loop keeps its turns, and then gives that
// file the target's name, or the next free one when a file took it. The parts are only
// read. Pieces that hold a file as the server encoded it are decoded on the way.
#pragma once

#include "download/content_decoding.h"
#include "foundation/util/exclusive_files.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QVector>

#include <functional>

namespace ombrix::download {

class PartJoin
{
    Q_DECLARE_TR_FUNCTIONS(PartJoin)

public:
    struct Piece
    {
        QString path;
        qint64 length = 0; // a piece of length 0 needs no file
    };

    // beforeNaming runs right before the joined file takes the target's name.
    PartJoin(QString target, QVector<Piece> pieces, ombrix::files::TakenTest taken = {},
             std::function<void()> beforeNaming = {},
             ContentEncoding encoding = ContentEncoding::Identity);
    // Removes the half-made file unless the join finished.
    ~PartJoin();
    PartJoin(const PartJoin&) = delete;
    PartJoin& operator=(const PartJoin&) = delete;

    enum class Progress { More, Done, Failed };
    // Copies up to about budget bytes; Done once the target holds every piece.
    Progress step(qint64 budget);
    QString errorString() const { return m_error; }
    // Whether the join failed on what the pieces hold (an encoding that does not decode),
    // not on the disk.
    bool badContent() const { return m_badContent; }
    // The name the joined file got: the target, or a free one beside it.
    QString publishedPath() const { return m_published; }

private:
    Progress failed(const QString& why, bool badContent = false);

    QString m_target;
    QVector<Piece> m_pieces;
    ombrix::files::TakenTest m_taken;
    std::function<void()> m_beforeNaming;
    QString m_published;
    QFile m_out;
    QFile m_in;
    int m_next = 0;
    qint64 m_total = 0;
    qint64 m_read = 0;
    ContentDecoder m_decoder;
    bool m_badContent = false;
    bool m_done = false;
    QString m_error;
};

} // namespace ombrix::download

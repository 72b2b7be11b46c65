// Joins the part files of a download, in order, into a fresh file beside the target, a
// bounded step at a time so that the event loop keeps its turns, and then puts that
// file in the target's place. The parts are only read.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QVector>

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

    PartJoin(QString target, QVector<Piece> pieces);
    // Removes the half-made file unless the join finished.
    ~PartJoin();
    PartJoin(const PartJoin&) = delete;
    PartJoin& operator=(const PartJoin&) = delete;

    enum class Progress { More, Done, Failed };
    // Copies up to about budget bytes; Done once the target holds every piece.
    Progress step(qint64 budget);
    QString errorString() const { return m_error; }

private:
    Progress failed(const QString& why);

    QString m_target;
    QVector<Piece> m_pieces;
    QFile m_out;
    QFile m_in;
    int m_next = 0;
    qint64 m_total = 0;
    bool m_done = false;
    QString m_error;
};

} // namespace ombrix::download

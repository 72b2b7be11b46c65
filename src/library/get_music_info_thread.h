// The music view's reader: on a thread of its own, reads length, rates, tags and cover
// of every record of a run. It writes nothing into the records: the view takes the
// facts in on the GUI thread when the run has finished.
#pragma once

#include "library/media_records.h"
#include "library/music_probe.h"

#include <QThread>
#include <QVector>

class QGetMusicInfoThread : public QThread
{
    Q_OBJECT

public:
    explicit QGetMusicInfoThread(QObject* parent = nullptr);
    // Waits for a run in progress.
    ~QGetMusicInfoThread() override;

    // The records of the next run; ignored while a run is in progress.
    void SetGetMusicInfoList(const QList<MusicRecord>& list);
    // The records of the last run and what it found, index by index; only for the GUI
    // thread after emitSendGetMusicInfoFinish.
    const QList<MusicRecord>& runRecords() const { return m_musicInfoList; }
    const QVector<MusicFacts>& runFacts() const { return m_facts; }

signals:
    void emitSendGetMusicInfoFinish();

protected:
    void run() override;

private:
    QList<MusicRecord> m_musicInfoList;
    QVector<MusicProbeInput> m_inputs;
    QString m_coverFolder;
    QVector<MusicFacts> m_facts;
};

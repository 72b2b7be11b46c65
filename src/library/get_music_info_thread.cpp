/*
 * Probes a list of files in one pass per start, working from paths copied beforehand, so that
 * run() does not touch the records.
 */
#include "library/get_music_info_thread.h"

#include "library/cover_files.h"

QGetMusicInfoThread::QGetMusicInfoThread(QObject* parent)
    : QThread(parent)
{}

QGetMusicInfoThread::~QGetMusicInfoThread()
{
    wait();
}

void QGetMusicInfoThread::SetGetMusicInfoList(const QList<MusicRecord>& list)
{
    // run() reads the inputs and writes the facts without a lock, so neither may be replaced under
    // it.
    if (isRunning())
        return;
    m_musicInfoList = list;
    m_inputs.clear();
    m_inputs.reserve(list.size());
    for (const MusicRecord& record : list)
        m_inputs.append({record->filePath});
    m_coverFolder = coverFolder();
    m_facts.clear();
}

void QGetMusicInfoThread::run()
{
    m_facts = probeMusicFiles(m_inputs, m_coverFolder, true);
    emit emitSendGetMusicInfoFinish();
}

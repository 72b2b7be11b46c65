// The task document "downloadtasklist.xml": the downloads that are not finished, so that
// they come back after a restart and go on where they stopped.
//
//   <List>
//     <item url="..." savePath="..." converterformat="...">
//       <anylisis>stream address</anylisis>...   one per file to fetch
//       <Path done="stamp">local file</Path>...  in the same order; done: the file that
//                                                the task finished there
//       <FileName>output file</FileName>
//       <ReciveSize>bytes held</ReciveSize>      64-bit decimal
//       <TotalSize>bytes in all</TotalSize>      64-bit decimal, 0 when unknown
//       <Header name="...">value</Header>...     what the streams are fetched with
//       <UserSelectPath savePath="..."/>         the folder, as adding writes it
//     </item>
//   </List>
#pragma once

#include "download/request_headers.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct DownloadTaskRecord
{
    QString url;
    QString saveFolder;
    QString converterFormat; // profile file name; empty: no conversion after download
    QStringList addresses;   // the plan: one stream address a file ...
    QStringList paths;       // ... and the local file it goes into
    QStringList stamps;      // for each path that the task finished, the stamp of its file
    QString fileName;        // the output
    RequestHeaders headers;
    quint64 received = 0;
    quint64 total = 0;
    // The folder given by adding (UserSelectPath/@savePath): a task that never got as
    // far as an exit save, which comes back to be analysed again.
    bool analysisPending = false;
    // A task that failed comes back failed: what its row showed, why, and whether
    // Restart analyses the page again (else it goes on with the download).
    QString failureNotice; // empty: the task has not failed
    QString failureReason;
    bool failedInAnalysis = false;
};

namespace ombrix::download {

QString taskDocumentPath();

// Where a task without a folder of its own saves: "<Resources>/Lumbrisa_download".
QString defaultSaveFolder();
// folder when it is a whole path, else the default save folder.
QString usableSaveFolder(const QString& folder);

// Appends a new task's item, making the document when it is missing or damaged.
bool appendTask(const QString& document, const DownloadTaskRecord& task);
// Replaces the children of the first item of task.url by the task's plan and sizes.
bool rewriteTask(const QString& document, const DownloadTaskRecord& task);
// Removes the first item of url.
bool removeTask(const QString& document, const QString& url);

struct StoredTasks
{
    QVector<DownloadTaskRecord> tasks;
    bool usable = false; // false: nothing to restore (the document was absent or damaged)
};
// Reads the tasks. A document that does not parse, or holds no item at all, is deleted;
// one that cannot be opened is left as it is.
StoredTasks readTasks(const QString& document);

} // namespace ombrix::download

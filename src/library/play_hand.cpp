#include "library/play_hand.h"

#include "foundation/widgets/window_placement.h"
#include "playback/music/song_player_widget.h"
#include "playback/video/video_player_widget.h"

#include <QApplication>

namespace {

// The records the panel may still play: its play list and the record it plays.
QList<MusicRecord>& panelRecords()
{
    static QList<MusicRecord> records;
    return records;
}

// The view whose list the panel plays from; only compared, never used.
const QObject*& panelView()
{
    static const QObject* view = nullptr;
    return view;
}

} // namespace

void playInVideoPlayer(const VideoRecord& record)
{
    if (!record)
        return;
    QVideoPlayerWidget* player = QVideoPlayerWidget::GetPlayer();
    player->PlayVideoFile(record->filePath, false);
    player->SetVideoTitle(record->fileName);
    player->show();
}

void playInMusicPanel(const QObject* view, const QList<MusicRecord>& list,
                      const MusicRecord& chosen)
{
    if (!chosen)
        return;
    QList<MusicRecord> held = list;
    if (!held.contains(chosen))
        held.append(chosen);
    QPlaySongWidget* panel = QPlaySongWidget::GetSongPlayer();
    // The list first: the panel finds the record in it, so Next and Previous walk on
    // from the record played.
    panel->SetPlayMusicList(rawRecords(list));
    panel->SetPlayMusicInfo(chosen.get());
    // Over the window it was asked from, where the window manager would put it anywhere.
    showOver(panel, QApplication::activeWindow());
    // Only now may the records of the previous hand go.
    panelRecords() = held;
    panelView() = view;
}

void followInMusicPanel(const QObject* view, const QList<MusicRecord>& list)
{
    QPlaySongWidget* panel = QPlaySongWidget::ExistingSongPlayer();
    if (!panel || !view || panelView() != view)
        return;
    QList<MusicRecord> held = list;
    for (const MusicRecord& record : qAsConst(panelRecords())) {
        if (record.get() == panel->current() && !held.contains(record))
            held.append(record);
    }
    panel->FollowPlayMusicList(rawRecords(list));
    panelRecords() = held;
}

// One row of the Convert list: one file, or one video stream of one title of a disc.
// It probes its input, shows its source and destination facts, offers its subtitle
// and audio choice, opens the editor, renames its file, and runs the engine steps that
// the list starts, polling its own step until it ends.
#pragma once

#include "conversion/engine_config.h"
#include "conversion/engine_step.h"
#include "formats/settings/attribute_setting.h"
#include "foundation/widgets/list_row.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <cstdint>
#include <memory>

class MouseImageWidget;
class QDownedVideoinfoWidget;
class QImageButton;
class QImageWidget;
class QLabel;
class QMenu;
class QTimer;
class RetractLabel;
class qSliderCtrl;

enum QConvertBarState {
    ConvertReady = 0,
    ConvertConverting = 1,
    ConvertPaused = 2,
    ConvertFinished = 3,
    ConvertFailed = 4
};

// The media-information handle of a whole disc, shared by the rows of its titles and
// released with the last of them.
using DiscInfo = std::shared_ptr<void>;

class VideoConvertBar : public ListRow
{
    Q_OBJECT

public:
    explicit VideoConvertBar(QWidget* parent = nullptr);
    ~VideoConvertBar() override;

    // The output extension shown before a format record exists.
    void ConverterFormat(const QString& format);
    // Probes a file.
    void setVideoPath(const QString& path);
    // Probes title `program` of a disc, stream `videoIndex`.
    void setDVDInfo(const DiscInfo& disc, int program, int videoIndex, const QString& dvdPath);
    void setURL(const QString& url) { m_url = url; }

    QString getVideoPath() const { return m_sourcePath; }
    // The name the row shows: the file that it writes or wrote, once it has one.
    QString getVideoName() const;
    bool isDvd() const { return m_dvd; }
    int getConvertState() const { return m_state; }
    // The file that the last finished run wrote; empty before.
    QString convertedPath() const { return m_convertedPath; }
    // The output that its converter writes now, or wrote last.
    QString stepOutput() const { return m_stepOutput; }
    const conversion::ItemEdits& edits() const { return m_edits; }
    const conversion::SourceFacts& sourceFacts() const { return m_facts; }
    int64_t playTime() const { return m_playTime; }
    bool isEdited() const { return m_edited; }
    QStringList subtitleEntries() const { return m_subtitleEntries; }
    QStringList audioEntries() const { return m_audioEntries; }
    const QImage& thumbnail() const { return m_thumbnail; }

    // Trim pieces: 1 for a row without sections; 0 when its trim keeps nothing.
    int pieceCount() const;
    bool isTrimed() const { return !m_edits.trim.sections.empty(); }
    // The piece `index` as the engine cuts it.
    conversion::EnginePiece piece(int index) const;

    // The name of an output of this row in the current output folder.
    QString outputPathFor(const QString& extension) const;

    enum class StartResult { Running, PieceFailed, MergerFailed };
    // Starts piece `index` on a converter of its own (merger null), or through the
    // merger, which it opens first when `opensMerger`.
    StartResult startPiece(int index, conversion::SharedMerger* merger, bool opensMerger);
    // Ends its own work: its converter, or the polling of its merger piece.
    void stopWork();

    void setReady();
    void setFinished(const QString& output);
    // Another row of the run renamed the file that both wrote.
    void writtenRenamed(const QString& from, const QString& to);
    // The output folder, the format or the merge switch may have changed: a finished
    // row whose output would now be another goes back to ready.
    void outputChoiceChanged();
    void FailConverVideo();
    void setConvertState();

    // Copies of the editor's records, for the list's apply-to-all.
    void setEditSetting(const CropSettings& crop);
    // The page's merge switch, which every row reads.
    static void setIsMerger(bool merge) { s_merge = merge; }
    static bool getConvertTypeIsMerge() { return s_merge; }

    void setWaterSetting(const WatermarkTextSettings& text, const WatermarkImageSettings& image);

    // The controls, for the page's tests.
    RetractLabel* nameLabel() const { return m_labVideoName; }
    QImageButton* pauseButton() const { return m_btnPause; }
    QImageButton* continueButton() const { return m_btnPaly; }
    QImageButton* editButton() const { return m_btnCut; }
    QImageButton* transferButton() const { return m_btnTransfer; }
    QImageButton* closeButton() const { return m_btnClose; }
    QImageButton* renameButton() const { return m_btnEdit; }
    QImageButton* subtitleButton() const { return m_btnNone; }
    QImageButton* audioButton() const { return m_btnAdvanced; }
    QString subtitleCaption() const;
    QString audioCaption() const;
    QMenu* subtitleMenu() const { return m_subtitleMenu; }
    QMenu* audioMenu() const { return m_audioMenu; }
    QLabel* percentLabel() const { return m_labWait; }
    QLabel* finishedMark() const { return m_labSucessImage; }
    qSliderCtrl* progressBar() const { return m_progressBar; }
    QDownedVideoinfoWidget* destinationInfo() const { return m_ConvertInfo; }
    MouseImageWidget* thumbnailWidget() const { return m_videoIconWidget; }
    QString estimateText() const { return m_estimate; }

signals:
    void emitDelete();
    void emitVideoPlay(const QString& path, const SubtitleValueInfo& info);
    // `frame` is the size of the frames that the conversion writes.
    void emitVideoHadBeenEditedSetting(const QString& path, const conversion::ItemEdits& edits,
                                       const QSize& frame);
    void emitPlayDVD(const QString& dvdPath, const SubtitleValueInfo& info);
    void emitDVDHadBeenEditedSetting(const QString& dvdPath, int program, int videoIndex,
                                     const conversion::ItemEdits& edits, const QSize& frame);
    void emitSendVideoToTransferWidget(const QString& path);
    void seedEditSetting(const CropSettings& crop);
    void seedWaterSetting(const WatermarkTextSettings& text, const WatermarkImageSettings& image);
    // The running piece ended; false for any failure of it.
    void emitPieceEnded(bool ok);
    // The merged output broke while this row's piece was written into it.
    void emitMergerFailed();
    void emitConvert();
    // The file that this row wrote, and perhaps others of a merged run, took a new name.
    void emitWrittenRenamed(const QString& from, const QString& to);

public slots:
    void settingChange();
    void StartConvertSet(bool start);
    void OnBtnEdit();
    void OnBtnDelete();
    void setCheck() {}
    void ChangeName();
    void VideoStartPlay();
    void OnEditVideo();
    void SlotSendVideoToTransferWidget();
    void SlotOnBtnShowSubtitleMenu();
    void SlotOnBtnShowAdvancedMenu();
    void SlotSetSubtitle();
    void SlotSetAudio();
    void OnPauseConvert();
    void OnContinueConvert();
    void UpdataTime();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // What decides the output that a run writes.
    struct OutputChoice
    {
        QString folder;
        AttributeSetting settings; // the record, or the list's format while there is none
        bool merge = false;
        bool operator!=(const OutputChoice& o) const
        {
            return folder != o.folder || settings != o.settings || merge != o.merge;
        }
    };
    OutputChoice outputChoice() const;

    void buildForm();
    void placeControls();
    void probeWithEditor(const QString& dvdTitle);
    void takeThumbnail(void* info);
    void buildMenus();
    void showTrackCaptions();
    // The frame that the conversion writes: the settings' size, or the source's.
    QSize outputFrame() const;
    void setState(QConvertBarState state);
    void beginPolling();

    MouseImageWidget* m_videoIconWidget;
    RetractLabel* m_labVideoName;
    QImageButton* m_btnEdit;
    QImageButton* m_btnClose;
    QDownedVideoinfoWidget* m_infoWidget;
    QDownedVideoinfoWidget* m_ConvertInfo;
    qSliderCtrl* m_progressBar;
    QImageWidget* m_arrowWidget;
    QLabel* m_labWait;
    QLabel* m_labRemainTime;
    QImageButton* m_btnPause;
    QImageButton* m_btnPaly;
    QLabel* m_labSucessImage;
    QImageButton* m_btnCut;
    QImageButton* m_btnNone;
    QImageButton* m_btnAdvanced;
    QImageButton* m_btnTransfer;
    RetractLabel* m_labSubtitle;
    RetractLabel* m_labAudio;
    QMenu* m_subtitleMenu;
    QMenu* m_audioMenu;
    QTimer* m_pollTimer;

    QString m_sourcePath;
    QString m_displayName;
    QString m_outputFormat;
    QString m_url;
    QString m_convertedPath;
    OutputChoice m_startedWith;  // of the piece started last
    OutputChoice m_finishedWith; // of the output that the finished mark stands for
    QString m_stepOutput;
    QString m_writing; // the output of the piece under way, merged or not
    QString m_estimate;
    QConvertBarState m_state = ConvertReady;
    bool m_dvd = false;
    DiscInfo m_disc;
    bool m_edited = false;
    bool m_queueRunning = false;
    conversion::SourceFacts m_facts;
    int64_t m_duration = 0;
    int64_t m_playTime = 0;
    unsigned m_sourceVideoKbps = 0;
    unsigned m_sourceAudioKbps = 0;
    conversion::ItemEdits m_edits;
    QStringList m_subtitleEntries;
    QStringList m_audioEntries;
    QImage m_thumbnail;

    conversion::ConverterStep m_converter;
    conversion::SharedMerger* m_merger =
        nullptr; // the list's, while a piece of this row runs on it
    int64_t m_pieceLength = 0;
    uint64_t m_startTime = 0;
    unsigned m_pollTicks = 0; // polls of the running piece; the odd ones show

    static bool s_merge;
};

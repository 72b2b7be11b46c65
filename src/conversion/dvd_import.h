// Reading the titles of a disc folder or image for the Convert list: a thread opens
// the disc and walks every title; for each video stream of a title with picture and
// sound, the list makes a row on the GUI thread while the walk waits. A box with an
// animation shows while the disc opens.
#pragma once

#include "conversion/conversion_row.h"
#include "foundation/widgets/image_dialog.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class QImageButton;
class QLabel;
class QMovie;

class QDVDAnalysisDialog : public QImageDialog
{
    Q_OBJECT

public:
    explicit QDVDAnalysisDialog(QWidget* parent = nullptr);
    ~QDVDAnalysisDialog() override;

public slots:
    void SlotOnBtnClose();

private:
    QImageButton* m_btnCnacel;
    QLabel* m_labMovie;
    std::unique_ptr<QMovie> m_pMovie;
};

class QGetDVDInfoThread : public QThread
{
    Q_OBJECT

public:
    // `title` runs on the GUI thread for each title found (the walk waits for it);
    // `ended` runs there once the walk is over, with whether the disc opened.
    using TitleFound =
        std::function<void(const DiscInfo& disc, int program, int videoIndex, int programCount)>;
    using WalkEnded = std::function<void(bool opened)>;

    QGetDVDInfoThread(QObject* receiver, TitleFound title, WalkEnded ended);
    // Asks the walk to stop and waits for it, serving the GUI meanwhile.
    ~QGetDVDInfoThread() override;

    // The disc of the next walk; shows the box while it opens.
    void SetGetDVDInfoPath(const QString& path);
    QDVDAnalysisDialog* analysisBox() const { return m_pAnalysisDlg.get(); }

public slots:
    void StopAddFile() { m_bStop.store(true); }

protected:
    void run() override;

private:
    QObject* m_receiver;
    TitleFound m_title;
    WalkEnded m_ended;
    QString m_path;
    std::unique_ptr<QDVDAnalysisDialog> m_pAnalysisDlg;
    std::atomic<bool> m_bStop{false};
};

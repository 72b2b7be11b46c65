// The modal progress box shown while a list takes in files: the file being added, the
// count so far, a progress bar, and Cancel, which closes the box and then tells the
// owner to stop adding.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QImageButton;
class QLabel;
class RetractLabel;
class qSliderCtrl;

class QLoadingDlg : public QImageDialog
{
    Q_OBJECT

public:
    explicit QLoadingDlg(QWidget* parent = nullptr);
    ~QLoadingDlg() override;

    void setAddFilePath(const QString& path);
    // "added/total"
    void setAddCount(const QString& text);
    // 0 to 100 fills the bar.
    void setProgressVale(float value);

    RetractLabel* pathLabel() const { return m_labAddingPath_2; }
    QLabel* countLabel() const { return m_labAdded_2; }
    qSliderCtrl* progressBar() const { return m_progressBar; }

signals:
    void seedStopAddFile();

public slots:
    void OnCloseStop();

private:
    QImageButton* m_btnCancel;
    QLabel* m_labAdded;
    RetractLabel* m_labAddingPath_2;
    QLabel* m_labAdded_2;
    qSliderCtrl* m_progressBar;
};

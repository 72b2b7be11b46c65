// The Convert page: Add File, Add DVD with its menu and Remove all over the list of
// rows, the output panel beside it, and the encoder settings dialog. It turns the
// user's clicks into calls on the list, asks before what cannot be undone, checks the
// output folder before a run and switches its controls while a run is under way.
#pragma once

#include <QWidget>

#include <memory>

class DownloadedWidget;
class QAction;
class QImageButton;
class QMenu;
class QRightDlg;
class QSettingDlg;

class QMainDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QMainDlg(QWidget* parent = nullptr);
    ~QMainDlg() override;

    static bool isConverting() { return m_bIsConverting; }
    static bool isMerger() { return m_bIsMerger; }

    DownloadedWidget* list() const { return m_pLeftFileDlg; }
    QRightDlg* outputPanel() const { return m_pRightDlg; }
    QSettingDlg* settingDialog() const { return m_pSettingDlg.get(); }
    QImageButton* addButton() const { return m_btnAdd; }
    QImageButton* addDvdButton() const { return m_btnAddDVD; }
    QImageButton* dvdMenuButton() const { return m_btnDVDMenu; }
    QImageButton* removeButton() const { return m_btnRemove; }
    QMenu* dvdMenu() const { return m_pDVDMenu; }

signals:
    void SendMovieToTransferWidget(const QString& path);
    // A converted file, perhaps handed on already, was renamed on its row.
    void MovieRenamed(const QString& from, const QString& to);

public slots:
    void OnAddFile();
    void OnAddDVD();
    void OnAddISOFile();
    void OnDVDMenu();
    void OnRemoveAllFile();
    void OnBtnOff();
    void OnBtnOn();
    void OnConvert(const QString& folder);
    void OnStopConvert();
    void SetConverterBtn(bool able);
    void IsStartToConverter(bool start);
    void OnShowSettingDlg();
    void OnFormatChange(const QString& devFormat);
    void SlotAddVideoPathFromDownloadWidget(const QString& videoPath);
    // A converted file was renamed elsewhere in the program.
    void SlotMovieRenamed(const QString& from, const QString& to);

private:
    QImageButton* m_btnAdd;
    QImageButton* m_btnAddDVD;
    QImageButton* m_btnDVDMenu;
    QImageButton* m_btnRemove;
    DownloadedWidget* m_pLeftFileDlg;
    QRightDlg* m_pRightDlg;
    QMenu* m_pDVDMenu;
    QAction* m_pActionLoadDVD;
    QAction* m_pActionLoadISO;
    std::unique_ptr<QSettingDlg> m_pSettingDlg;

    static bool m_bIsConverting;
    static bool m_bIsMerger;
};

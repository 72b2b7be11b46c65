// The device video list: one row per video on the chosen device, Transfer All, and the
// switch that hands the copies to the Library.
#pragma once

#include "foundation/widgets/image_widget.h"

#include <QStringList>

#include <memory>

class QDeviceTransferToComputerBar;
class QImageButton;
class QLabel;
class QMovie;
class QScrollArea;
class QVBoxLayout;
struct QDeviceMediaInfo;

class QAddToComputerDialog : public QImageWidget
{
    Q_OBJECT

public:
    explicit QAddToComputerDialog(QWidget* parent = nullptr);
    ~QAddToComputerDialog() override;

    // Replaces every row.
    void SetDeviceMediaInfoList(const QList<QDeviceMediaInfo>& videos);

    const QList<QDeviceTransferToComputerBar*>& rows() const { return m_rows; }
    QMovie* movie() const { return m_movie.get(); }
    QLabel* countLabel() const { return m_labVideoNum; }
    QImageButton* transferAllButton() const { return m_btnTransferAll; }
    QImageButton* yesButton() const { return m_btnYes; }
    QImageButton* noButton() const { return m_btnNo; }

signals:
    // Device paths, then names.
    void SendVideoPathThaDeviceTransferToComputer(const QStringList& paths,
                                                  const QStringList& names);
    void SendIsTransferToLibraryOrNot(bool toLibrary);

public slots:
    void SlotOnBtnCancel();
    void SlotOnBtnTransferAll();
    void SlotOnBtnYes();
    void SlotOnBtnNo();

protected:
    // The animation runs only while the window is shown: a hidden one costs nothing.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QScrollArea* m_scrollArea;
    QWidget* m_scrollWidget;
    QVBoxLayout* m_barLayout;
    QLabel* m_labMovie;
    QLabel* m_lab;
    QLabel* m_labVideoNum;
    QImageButton* m_btnCancel;
    QImageButton* m_btnTransferAll;
    QImageButton* m_btnNo;
    QImageButton* m_btnYes;
    std::unique_ptr<QMovie> m_movie;
    QList<QDeviceTransferToComputerBar*> m_rows;
    QStringList m_paths;
    QStringList m_names;
};

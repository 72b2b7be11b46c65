// A small frameless box that plays a waiting animation until its owner closes it.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QLabel;
class QMovie;

class QWaitingDlg : public QImageDialog
{
    Q_OBJECT

public:
    explicit QWaitingDlg(QWidget* parent = nullptr);
    ~QWaitingDlg() override;

    QLabel* imageLabel() const { return m_labImg; }
    QMovie* movie() const { return m_movie; }

private:
    QLabel* m_labImg;
    QMovie* m_movie;
};

// The about box of the sibling converter product: a frameless picture box with its
// name, version, notices and a link to the brand's web site.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QImageButton;
class QLabel;

class QAboutDlg : public QImageDialog
{
    Q_OBJECT

public:
    // `brandSite` is the brand's web address from the settings; empty shows no link.
    explicit QAboutDlg(QWidget* parent = nullptr, const QString& brandSite = QString());
    ~QAboutDlg() override;

    void OnInitBtn();
    void OnInitCtrl();

private:
    QString m_brandSite;
    QImageButton* m_btnOk;
    QImageButton* m_btnClose;
    QLabel* m_labelNote;
    QLabel* m_label3;
    QLabel* m_labCopyright;
    QLabel* m_homeAddress;
    QLabel* m_productsName;
    QLabel* m_labBuild;
};

// The About box: product title, version and date, the brand's web site as a link, the
// copyright line, and the legal notice that its picture carries.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QImageButton;
class QLabel;

namespace Ui {

struct QAboutDialog
{
    QLabel* label = nullptr;   // the product title
    QLabel* label_2 = nullptr; // version and date
    QLabel* label_3 = nullptr; // "Website:"
    QLabel* label_4 = nullptr; // the copyright line
    QImageButton* m_btnOK = nullptr;

    void setupUi(QDialog* dialog);
};

} // namespace Ui

class QAboutDialog : public QImageDialog, public Ui::QAboutDialog
{
    Q_OBJECT

public:
    // `brandSite` is the web site of the link; with none the box shows no link.
    explicit QAboutDialog(const QString& brandSite, QWidget* parent = nullptr);

    QLabel* linkLabel() const { return m_linkLabel; }

private:
    QLabel* m_linkLabel = nullptr;
};

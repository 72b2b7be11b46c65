/*
 * Builds the about dialog in two steps: setupUi creates the labels and the OK button, then the
 * constructor adds the pictures, places the button and, when a brand site is given, a link to it.
 * A click on the link goes to the desktop opener.
 */
#include "shell/about_dialog.h"

#include "foundation/desktop/desktop_opener.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QLabel>
#include <QUrl>

#include <algorithm>

namespace Ui {

void QAboutDialog::setupUi(QDialog* dialog)
{
    dialog->setWindowTitle(QStringLiteral("Form"));
    // The given heights are minimums: a font line of 18 px turns a 16 px row into 19, so the text
    // is not cut off.
    auto makeLabel = [dialog](const char* name, QRect geometry, const QString& text) {
        auto* l = new QLabel(text, dialog);
        l->setObjectName(QLatin1String(name));
        l->setFont(QFont(QStringLiteral("宋体")));
        // The form's 16 px rows are a line of a narrower face: grow them to the line.
        geometry.setHeight(std::max(geometry.height(), l->fontMetrics().height() + 1));
        l->setGeometry(geometry);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        return l;
    };
    label = makeLabel("label", QRect(80, 160, 371, 16), QStringLiteral("Lumbrisa Ombrix for Mac"));
    label->setMargin(0);
    label_2 = makeLabel("label_2", QRect(80, 190, 371, 16),
                        QStringLiteral("Version 1.2.0.0 Date 10-30-2017"));
    label_3 = makeLabel("label_3", QRect(80, 220, 55, 16), QStringLiteral("Website:"));
    label_4 = makeLabel("label_4", QRect(80, 250, 331, 16),
                        QStringLiteral("Copyright \u00a9 2017 Corvalen. All rights reserved."));
    m_btnOK = new QImageButton(dialog);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setText(QStringLiteral("OK"));
}

} // namespace Ui

namespace {

// "<a href="https://site.example/">site.example</a>": the site with a trailing "/", shown
// without its scheme.
QString linkText(const QString& site)
{
    const QString target = site.endsWith(QLatin1Char('/')) ? site : site + QLatin1Char('/');
    QString shown = site;
    const int scheme = shown.indexOf(QLatin1String("://"));
    // A site without "://" is shown whole.
    if (scheme >= 0)
        shown = shown.mid(scheme + 3);
    // Escaping keeps a quote or "&" in the site from breaking the markup. Both values go into one
    // arg call, so a "%2" inside the address is not taken for a placeholder.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(target.toHtmlEscaped(), shown.toHtmlEscaped());
}

} // namespace

QAboutDialog::QAboutDialog(const QString& brandSite, QWidget* parent)
    : QImageDialog(parent)
{
    setupUi(this);
    setWindowTitle(QStringLiteral("Lumbrisa Ombrix for Mac"));
    SetImageBackgroud(resourceFile(QStringLiteral("/images/about_bg.png")));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/videoEdit/btn_OK.png")));
    // Centring reads both widths as they stand, so it comes after the two images are set.
    m_btnOK->move((width() - m_btnOK->width()) / 2, height() - 85);
    m_btnOK->setDefault(true);
    connect(m_btnOK, &QPushButton::clicked, this, &QWidget::close);

    if (brandSite.isEmpty()) {
        label_3->hide(); // no site, no "Website:" line
        return;
    }
    m_linkLabel = new QLabel(linkText(brandSite), this);
    m_linkLabel->setTextFormat(Qt::RichText);
    // QLabel does not open links itself by default, so a click emits linkActivated for the handler
    // below.
    m_linkLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Opened through the desktop's opener, like every address the application opens.
    connect(m_linkLabel, &QLabel::linkActivated, this,
            [](const QString& link) { desktop::openAddress(QUrl(link, QUrl::TolerantMode)); });
    // No layout manages this label, so it is fitted to its text here, then moved next to
    // "Website:", which starts at 80 and is 55 wide.
    m_linkLabel->adjustSize();
    m_linkLabel->move(134, 221);
}

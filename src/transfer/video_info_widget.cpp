/*
 * Lays out a window of captions and values and fills it from one media file. The constructor
 * creates the labels and leaves the values empty. SetVideoInfo then reads the facts once and
 * overwrites all seven values, so one window can be used for file after file.
 */
#include "transfer/video_info_widget.h"

#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "transfer/media_facts.h"

#include <QLabel>

#include <algorithm>

namespace {

const QColor grey(115, 115, 115);
const QColor disabledGrey(127, 127, 127);

// The caller picks `Label` because the name is shown in a RetractLabel and the rest in a plain
// QLabel; height, font size and colours stay common to both.
template <typename Label>
Label* factLabel(QWidget* parent, const char* name, int x, int y, int width, const QString& text)
{
    return formLabel<Label>(parent, name, {x, y, width, 18}, text, 14, grey, disabledGrey);
}

} // namespace

QVideoInfoWidget::QVideoInfoWidget(QWidget* parent)
    : QImageWidget(parent)
{
    setObjectName(QStringLiteral("QVideoInfoWidget"));
    setWindowTitle(QStringLiteral("Information"));
    // Keeps this window out of Qt's rule that the application quits when its last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(422, 310);
    SetImageBackgroud(resourceFile(QStringLiteral("/images/transfer/video_information_bg.png")),
                      true);

    // The captions at x 30, one under another; the values in one column after the
    // widest caption, so that they line up in the interface font.
    const struct
    {
        int y;
        const char* caption;
    } rows[] = {{20, "Name:"},        {40, "Duration:"},     {60, "Resolution:"}, {80, "Bit Rate:"},
                {100, "Frame Rate:"}, {120, "Sample Rate:"}, {140, "Channel:"}};
    int valueX = 0;
    for (const auto& row : rows) {
        QLabel* caption =
            factLabel<QLabel>(this, "caption", 30, row.y, 0, QLatin1String(row.caption));
        // Created with width 0 and then sized to its text, because the next line needs the real
        // right edge.
        caption->resize(caption->sizeHint().width(), caption->height());
        // QRect::right() is x + width - 1, hence the + 1; the 10 is the gap. A caption 80 wide at
        // x 30 has its right at 109, so the values start at 120.
        valueX = std::max(valueX, caption->geometry().right() + 1 + 10);
    }
    // Leaves 30 px free on the right, as on the left: with valueX at 120 the values get 422 - 30 -
    // 120 = 272.
    const int valueWidth = width() - 30 - valueX;
    m_labName = factLabel<RetractLabel>(this, "m_labName", valueX, 20, valueWidth, QString());
    m_labDuration = factLabel<QLabel>(this, "m_labDuration", valueX, 40, valueWidth, QString());
    m_labResolution = factLabel<QLabel>(this, "m_labResolution", valueX, 60, valueWidth, QString());
    m_labBitRate = factLabel<QLabel>(this, "m_labBitRate", valueX, 80, valueWidth, QString());
    m_labFrameRate = factLabel<QLabel>(this, "m_labFrameRate", valueX, 100, valueWidth, QString());
    m_labSampleRate =
        factLabel<QLabel>(this, "m_labSampleRate", valueX, 120, valueWidth, QString());
    m_labChannel = factLabel<QLabel>(this, "m_labChannel", valueX, 140, valueWidth, QString());

    m_btnOK = new QImageButton(this);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/transfer/btn_OK.png")));
    // Computed once from the sizes of this moment, so it has to follow the window's resize above.
    m_btnOK->move(width() - m_btnOK->width() - 20, height() - m_btnOK->height() - 18);
    connect(m_btnOK, &QPushButton::clicked, this, &QWidget::close);
}

QVideoInfoWidget::~QVideoInfoWidget() = default;

void QVideoInfoWidget::SetVideoInfo(const QString& path)
{
    const MediaFacts facts = readMediaFacts(path);
    // Without a slash lastIndexOf gives -1 and mid(0) keeps the whole text; "/a/b.mp4" becomes
    // "b.mp4".
    m_labName->setText(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    m_labDuration->setText(durationText(facts.durationUs));
    m_labResolution->setText(QStringLiteral("%1*%2").arg(facts.width).arg(facts.height));
    m_labSampleRate->setText(sampleRateText(facts.sampleRate));
    m_labChannel->setText(QString::number(facts.channels));
    m_labBitRate->setText(bitRateText(facts.videoBitRate));
    m_labFrameRate->setText(QStringLiteral("%1 fps").arg(facts.frameRate));
}

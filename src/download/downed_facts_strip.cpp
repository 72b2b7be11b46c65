/*
 * Builds a strip with two rows of labels in one widget and shows one row at a time. The setters
 * write the texts into the labels, which are their only store, and the getters read them back from
 * the first row. Duration and size appear in both rows, so their setters fill both and
 * setHiddenTop can switch looks without copying anything. The date is filled in once, by the
 * constructor.
 */
#include "download/downed_facts_strip.h"

#include "foundation/desktop/colours.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/resource_picture.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The geometry is left empty because the layouts place the label. The fixed vertical policy keeps
// it from growing taller than its size hint.
QLabel* textLabel(QWidget* parent, const char* name)
{
    auto* label = formLabel<QLabel>(parent, name, {}, QString(), 12, ombrix::colours::muted,
                                    ombrix::colours::muted);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QLabel* iconLabel(QWidget* parent, const char* name, const char* picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(resourcePixmap(QLatin1String(picture)));
    return label;
}

} // namespace

// Each label is made with the strip as its parent, so Qt deletes it with the strip and the plain
// pointers need no cleanup.
DownedVideoinfoWidget::DownedVideoinfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_timeimage(iconLabel(this, "m_timeimage", "/images/download/icon_clock.png"))
    , m_time(textLabel(this, "m_time"))
    , m_sizeimage(iconLabel(this, "m_sizeimage", "/images/download/icon_Size.png"))
    , m_size(textLabel(this, "m_size"))
    , m_formatimage(iconLabel(this, "m_formatimage", "/images/download/icon_Type.png"))
    , m_format(textLabel(this, "m_format"))
    , m_resolutionimage(
          iconLabel(this, "m_resolutionimage", "/images/download/icon_screen-size.png"))
    , m_resolution(textLabel(this, "m_resolution"))
    , m_dtatebottom(textLabel(this, "m_dtatebottom"))
    , m_sizebottom(textLabel(this, "m_sizebottom"))
    , m_timebottom(textLabel(this, "m_timebottom"))
{
    setObjectName(QStringLiteral("DownedVideoinfoWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The two rows have no parent until addLayout hands them to the outer layout, which then owns
    // them.
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    const QList<QPair<QLabel*, QLabel*>> pairs{{m_timeimage, m_time},
                                               {m_sizeimage, m_size},
                                               {m_formatimage, m_format},
                                               {m_resolutionimage, m_resolution}};
    for (int i = 0; i < pairs.size(); ++i) {
        // The extra gap goes before each pair but the first, so an icon stands closer to its own
        // text than to the pair before it.
        if (i > 0)
            top->addSpacing(14);
        top->addWidget(pairs[i].first);
        top->addWidget(pairs[i].second);
    }
    // Takes up the spare width, which keeps the pairs together at the left.
    top->addStretch(1);
    auto* bottom = new QHBoxLayout;
    m_dtatebottom->setAlignment(Qt::AlignCenter);
    m_sizebottom->setAlignment(Qt::AlignCenter);
    m_timebottom->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bottom->addWidget(m_dtatebottom);
    bottom->addWidget(m_sizebottom);
    bottom->addWidget(m_timebottom);
    layout->addLayout(top);
    layout->addLayout(bottom);
    // The local time at which the strip is made, on a 24-hour clock; the setters leave it alone.
    m_dtatebottom->setText(
        QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm")));
    resize(461, 24);
    // Comes last because it touches all the labels. Showing them here opens no windows: as
    // children they appear only once the strip itself is shown.
    setHiddenTop(false);
}

void DownedVideoinfoWidget::setTime(const QString& text)
{
    m_time->setText(text);
    m_timebottom->setText(text);
}

void DownedVideoinfoWidget::setSize(const QString& text)
{
    m_size->setText(text);
    m_sizebottom->setText(text);
}

// Format and resolution have no label in the second row, so they are out of sight while that row
// shows.
void DownedVideoinfoWidget::setFormat(const QString& text)
{
    m_format->setText(text);
}

void DownedVideoinfoWidget::setResolution(const QString& text)
{
    m_resolution->setText(text);
}

// The two loops get opposite values and together cover all eleven labels. A label added to either
// row must join its list, or it would stay visible in both looks. Hidden labels take no room in a
// Qt layout, so the shown row gets the space.
void DownedVideoinfoWidget::setHiddenTop(bool hidden)
{
    for (QLabel* l : {m_timeimage, m_time, m_sizeimage, m_size, m_formatimage, m_format,
                      m_resolutionimage, m_resolution})
        l->setVisible(!hidden);
    for (QLabel* l : {m_dtatebottom, m_sizebottom, m_timebottom})
        l->setVisible(hidden);
}

// Reads the first row's label, which keeps its text while hidden, so the answer is the same in
// both looks. The getters below work the same way.
QString DownedVideoinfoWidget::timeText() const
{
    return m_time->text();
}

QString DownedVideoinfoWidget::sizeText() const
{
    return m_size->text();
}

QString DownedVideoinfoWidget::formatText() const
{
    return m_format->text();
}

QString DownedVideoinfoWidget::resolutionText() const
{
    return m_resolution->text();
}

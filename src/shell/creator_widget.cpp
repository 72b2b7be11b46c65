/*
 * Hosts the authoring view inside a container inside the page, with sizes travelling both ways. A
 * resize request from the view goes through the callback object to the page, which raises its
 * minimum size or lowers it and signals the window. When the page is resized, it forces its size
 * on the container, which stretches the view over itself.
 */
#include "shell/creator_widget.h"

#include <nebrisk.h>

#include <QLoggingCategory>

#include <cmath>

namespace {

// Debug output is off at this level, so the bounds below are logged only if the category is
// enabled.
Q_LOGGING_CATEGORY(lcDvdPage, "ombrix.shell.dvd", QtWarningMsg)

} // namespace

// The authoring view's callback: its resize requests go to the container's page.
class CNebriskCallbackImpl : public INebriskCallback
{
public:
    explicit CNebriskCallbackImpl(DVDCreatorWidget* owner)
        : m_owner(owner)
    {}
    ~CNebriskCallbackImpl() override { ReleaseNebrisk(m_view); }

    // A request for 1023.9 by 599.5 becomes 1023 by 599.
    void OnRequestResize(float, float, float width, float height) override
    {
        // Only the size counts; the view stays at the page's corner.
        if (m_owner->callback())
            m_owner->callback()->OnResizeView(QRect(0, 0, static_cast<int>(std::trunc(width)),
                                                    static_cast<int>(std::trunc(height))));
    }

    // Null if no view could be created. The container is its Qt parent, but ReleaseNebrisk ends
    // it.
    QWidget* m_view = nullptr;

private:
    DVDCreatorWidget* m_owner;
};

DVDCreatorWidget::DVDCreatorWidget(IDVDCreatorWidgetCallback* callback, QWidget* parent)
    : QWidget(parent)
    , m_callbackImpl(std::make_unique<CNebriskCallbackImpl>(this))
    , m_callback(callback)
{
    m_callbackImpl->m_view = CreateNebrisk(m_callbackImpl.get());
    if (m_callbackImpl->m_view) {
        m_callbackImpl->m_view->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        m_callbackImpl->m_view->show();
    }
    show();
}

DVDCreatorWidget::~DVDCreatorWidget()
{
    m_callbackImpl.reset(); // releases the view before the children go
}

QWidget* DVDCreatorWidget::view() const
{
    return m_callbackImpl->m_view;
}

void DVDCreatorWidget::DoResizeView(QRect rect)
{
    if (m_callback)
        m_callback->OnResizeView(rect);
}

void DVDCreatorWidget::resizeEvent(QResizeEvent*)
{
    if (QWidget* v = view())
        v->setGeometry(rect());
}

QCreatorWidget::QCreatorWidget(QWidget* parent)
    : QWidget(parent)
{
    m_creatorView = new DVDCreatorWidget(this, this);
    m_creatorView->setMinimumSize(999, 476);
}

void QCreatorWidget::OnResizeView(QRect rect)
{
    // The flag flips with each request: true after the first, false after the second.
    m_isChangeWidgetSize = !m_isChangeWidgetSize;
    qCDebug(lcDvdPage) << rect << "------bounds";
    setMinimumSize(rect.width(), rect.height());
    emit emitSendChangeWindow();
}

bool QCreatorWidget::isAuthoring() const
{
    return m_creatorView && IsNebriskWorking(m_creatorView->view());
}

void QCreatorWidget::stopAuthoring()
{
    if (m_creatorView)
        StopNebrisk(m_creatorView->view());
}

void QCreatorWidget::resizeEvent(QResizeEvent*)
{
    if (m_creatorView) {
        // Equal minimum and maximum pin the container to the page's size, and replace the starting
        // minimum of 999 by 476 when the page is smaller.
        m_creatorView->setMinimumSize(size());
        m_creatorView->setMaximumSize(size());
        m_creatorView->resize(size());
    }
}

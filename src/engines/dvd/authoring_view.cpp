/*
 * Lets the user put videos in order, choose the disc's settings and have the disc made on a
 * background thread. m_videos holds the real list and the list widget mirrors it: a change goes to
 * m_videos first, then refreshList() rebuilds the rows, so a row number is also a position in
 * m_videos. createDisc() checks the input and starts a DiscAuthor. A timer and the thread's
 * finished signal both lead to poll(), which shows the progress and at the end drops the author
 * and emits discFinished. A set m_author is what "working" means, and refreshState() turns it into
 * what can be clicked.
 */
#include "authoring_view.h"

#include "arrow_combo_box.h"
#include "disc_author.h"
#include "icon_button.h"
#include "look.h"
#include "nebrisk.h"
#include "video_row_delegate.h"

#include <strovex.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>

namespace nebrisk {
namespace {

// Width of the settings panel on the right. resizeEvent() and paintEvent() both take it off the
// view's width to find where the list ends, so the painted background and the widgets stay
// aligned.
constexpr int kPanelWidth = 280;
// Height of the strip above the list: the buttons take y 12 to 37 of it, and the dividing line is
// its last pixel row, y 47.
constexpr int kToolRow = 48;
// The two heights toggleExpanded() asks the host for; the view does not set its own size.
constexpr int kSmallHeight = 476;
constexpr int kLargeHeight = 666;

// Owns one info object for a scope, so that each early return in probe() releases it.
struct InfoHandle
{
    void* info = Info_Create(0);
    ~InfoHandle() { Info_Release(info); }
};

// The video at `path` as the list shows it, or why it cannot go on a disc.
bool probe(const QString& path, DiscVideo* video, QString* why)
{
    // On success only `video` is written, on failure only `why`, which is a whole sentence so that
    // addVideos() can join several. The checks go from cheap to specific: opens at all, has a
    // picture, has a length.
    const QString name = QFileInfo(path).fileName();
    InfoHandle handle;
    if (!Info_Open(handle.info, QFile::encodeName(path).constData())) {
        *why = QStringLiteral("\"%1\" is not a video that can be read.").arg(name);
        return false;
    }
    if (Info_GetVideoCount(handle.info) < 1) {
        *why = QStringLiteral("\"%1\" has no picture.").arg(name);
        return false;
    }
    // A zero or negative length is refused here because the lengths are added up later, for the
    // bit rate and for the share of progress each title gets.
    const int64_t duration = Info_GetDuration(handle.info);
    if (duration <= 0) {
        *why = QStringLiteral("\"%1\" has no length.").arg(name);
        return false;
    }
    *video = {QFileInfo(path).absoluteFilePath(), name, duration};
    return true;
}

} // namespace

// Creates the widgets and their fixed properties but gives them no position: resizeEvent() does
// that. It must run before anything else reads the struct, whose pointers have no value until
// then.
void Ui::AuthoringView::setupUi(QWidget* view)
{
    view->setObjectName(QStringLiteral("NebriskView"));
    view->setStyleSheet(look::styleSheet());
    auto label = [](QWidget* parent, const char* name, const QString& text, int pixels,
                    int weight = QFont::Normal) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QLatin1String(name));
        l->setFont(look::font(pixels, weight));
        return l;
    };
    auto button = [](QWidget* parent, const char* name, const char* icon, const QString& text,
                     IconButton::Kind kind) {
        auto* b = new IconButton(QLatin1String(icon), text, kind, parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_btnAdd = button(view, "m_btnAdd", "add", QStringLiteral("Add Video"), IconButton::Plain);
    m_btnRemove =
        button(view, "m_btnRemove", "delete", QStringLiteral("Remove"), IconButton::Plain);
    m_btnUp = button(view, "m_btnUp", "arrow_upward", QStringLiteral("Move Up"), IconButton::Plain);
    m_btnDown =
        button(view, "m_btnDown", "arrow_downward", QStringLiteral("Move Down"), IconButton::Plain);
    m_btnExpand = button(view, "m_btnExpand", "unfold_more",
                         QStringLiteral("Show more of the list"), IconButton::IconOnly);
    m_labTotal = label(view, "m_labTotal", QString(), 13);
    m_labTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labTotal->setStyleSheet(QStringLiteral("color: #6b7280;"));

    m_list = new QListWidget(view);
    m_list->setObjectName(QStringLiteral("m_list"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setItemDelegate(new VideoRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    // A child of the viewport, so it lies over the rows' area; refreshList() shows it just while
    // there are no videos.
    m_labEmpty = label(m_list->viewport(), "m_labEmpty",
                       QStringLiteral("Add the videos for your disc with Add Video, or drop them "
                                      "here.\nEach video becomes one title, in this order."),
                       14);
    m_labEmpty->setAlignment(Qt::AlignCenter);
    m_labEmpty->setStyleSheet(QStringLiteral("color: #6b7280;"));

    m_panel = new QWidget(view);
    m_panel->setObjectName(QStringLiteral("m_panel"));
    m_labDisc = label(m_panel, "caption", QStringLiteral("Make a disc"), 18, QFont::Medium);
    m_labStandard = label(m_panel, "m_labStandard", QStringLiteral("Standard"), 13);
    m_cmbStandard = new ArrowComboBox(m_panel);
    m_cmbStandard->setObjectName(QStringLiteral("m_cmbStandard"));
    // The order of the entries matters here and in m_cmbAspect: settings() reads index 0 as PAL
    // and as 16:9, and any other index as NTSC and as 4:3.
    m_cmbStandard->addItems({QStringLiteral("PAL, 25 fps"), QStringLiteral("NTSC, 29.97 fps")});
    m_cmbStandard->setItemData(0, QStringLiteral("720 x 576 at 25 frames a second"),
                               Qt::ToolTipRole);
    m_cmbStandard->setItemData(1, QStringLiteral("720 x 480 at 29.97 frames a second"),
                               Qt::ToolTipRole);
    m_labAspect = label(m_panel, "m_labAspect", QStringLiteral("Screen"), 13);
    m_cmbAspect = new ArrowComboBox(m_panel);
    m_cmbAspect->setObjectName(QStringLiteral("m_cmbAspect"));
    m_cmbAspect->addItems({QStringLiteral("Wide (16:9)"), QStringLiteral("Standard (4:3)")});
    m_labLabel = label(m_panel, "m_labLabel", QStringLiteral("Disc label"), 13);
    m_editLabel = new QLineEdit(m_panel);
    m_editLabel->setObjectName(QStringLiteral("m_editLabel"));
    m_editLabel->setPlaceholderText(QStringLiteral("DVD"));
    m_editLabel->setMaxLength(32);
    m_labSaveAs = label(m_panel, "m_labSaveAs", QStringLiteral("Save as"), 13);
    m_radIso = new QRadioButton(QStringLiteral("ISO image"), m_panel);
    m_radIso->setObjectName(QStringLiteral("m_radIso"));
    m_radFolder = new QRadioButton(QStringLiteral("DVD folder"), m_panel);
    m_radFolder->setObjectName(QStringLiteral("m_radFolder"));
    m_radIso->setChecked(true);
    auto* group = new QButtonGroup(m_panel);
    group->addButton(m_radIso);
    group->addButton(m_radFolder);
    m_editPath = new QLineEdit(m_panel);
    m_editPath->setObjectName(QStringLiteral("m_editPath"));
    m_btnBrowse = button(m_panel, "m_btnBrowse", "folder_open",
                         QStringLiteral("Choose where to save"), IconButton::IconOnly);
    m_btnCreate =
        button(m_panel, "m_btnCreate", "album", QStringLiteral("Create DVD"), IconButton::Primary);
    m_btnCancel =
        button(m_panel, "m_btnCancel", "close", QStringLiteral("Cancel"), IconButton::Plain);
    m_btnCancel->setFont(look::font(18, QFont::Medium));
    m_btnCancel->hide();
    m_progress = new QProgressBar(m_panel);
    m_progress->setObjectName(QStringLiteral("m_progress"));
    // Thousandths: poll() multiplies the author's progress, a fraction up to 1, by 1000, so 0.45
    // shows as 450.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_labStatus = label(m_panel, "m_labStatus", QString(), 13);
    m_labStatus->setWordWrap(true);
    m_labStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmbStandard, m_cmbAspect, m_editLabel,
                                                      m_radIso, m_radFolder, m_editPath})
        w->setFont(look::font(13));
}

AuthoringView::AuthoringView(INebriskCallback* callback, QWidget* parent)
    : QWidget(parent)
    , m_callback(callback)
    , m_poll(new QTimer(this))
{
    m_ui.setupUi(this);
    setAcceptDrops(true);
    setAutoFillBackground(false);
    // The videos folder when there is one, else the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // A name that is free: the second disc would otherwise be refused until renamed.
    m_ui.m_editPath->setText(freeOutputPath(folder, QStringLiteral("DVD"), OutputKind::Iso));
    // The timer runs just from createDisc() to the end of the work; five looks a second keep the
    // bar and the stage text moving.
    m_poll->setInterval(200);
    connect(m_poll, &QTimer::timeout, this, &AuthoringView::poll);
    connect(m_ui.m_btnAdd, &QAbstractButton::clicked, this, [this] {
        const QStringList files = QFileDialog::getOpenFileNames(
            this, QStringLiteral("Add videos"),
            QStandardPaths::writableLocation(QStandardPaths::MoviesLocation),
            QStringLiteral("Videos (*.mp4 *.m4v *.mov *.mkv *.avi *.wmv *.flv *.webm *.mpg "
                           "*.mpeg *.vob *.ts *.m2ts *.mts *.3gp *.ogv *.dv);;All files (*)"));
        // Closing the dialog without a choice gives an empty list, for which addVideos() leaves
        // the status line as it was.
        addVideos(files);
    });
    connect(m_ui.m_btnRemove, &QAbstractButton::clicked, this, &AuthoringView::removeSelected);
    connect(m_ui.m_btnUp, &QAbstractButton::clicked, this, &AuthoringView::moveUp);
    connect(m_ui.m_btnDown, &QAbstractButton::clicked, this, &AuthoringView::moveDown);
    connect(m_ui.m_btnExpand, &QAbstractButton::clicked, this, &AuthoringView::toggleExpanded);
    connect(m_ui.m_btnCreate, &QAbstractButton::clicked, this, &AuthoringView::createDisc);
    connect(m_ui.m_btnCancel, &QAbstractButton::clicked, this, &AuthoringView::cancel);
    connect(m_ui.m_btnBrowse, &QAbstractButton::clicked, this, &AuthoringView::chooseOutput);
    // One radio button is enough to watch: the two exclude each other, so a switch either way
    // toggles this one once. It was checked in setupUi(), before this connection, so the starting
    // path is not touched.
    connect(m_ui.m_radIso, &QRadioButton::toggled, this, &AuthoringView::outputKindChanged);
    connect(m_ui.m_list, &QListWidget::itemSelectionChanged, this, &AuthoringView::refreshState);
    // Brings the empty hint, the total and the enabled states in line with the still empty list.
    refreshList();
}

// Defined here and not in the header because unique_ptr needs the complete DiscAuthor to delete
// it.
AuthoringView::~AuthoringView() = default; // the author's destructor cancels and waits

// Reads the widgets afresh at each call. createDisc() hands the result to the author as its own
// copy, so the thread does not touch the widgets.
DiscSettings AuthoringView::settings() const
{
    DiscSettings s;
    s.standard = m_ui.m_cmbStandard->currentIndex() == 0 ? Standard::Pal : Standard::Ntsc;
    s.aspect = m_ui.m_cmbAspect->currentIndex() == 0 ? Aspect::Wide16x9 : Aspect::Standard4x3;
    s.label = m_ui.m_editLabel->text();
    s.output = m_ui.m_radIso->isChecked() ? OutputKind::Iso : OutputKind::Folder;
    s.outputPath = m_ui.m_editPath->text().trimmed();
    return s;
}

void AuthoringView::addVideos(const QStringList& paths)
{
    // Dropped files and callers from outside come here without passing a disabled button, so the
    // check is made here too.
    if (isWorking())
        return;
    QStringList refused;
    for (const QString& path : paths) {
        DiscVideo video;
        QString why;
        // Asked before probing, so a path the list already holds is not opened again and is not
        // reported as refused.
        if (m_videos.contains(path))
            continue;
        if (!probe(path, &video, &why))
            refused << why;
        else
            m_videos.add(video);
    }
    // Rebuilt without a selection, so adding videos clears the one there was.
    refreshList();
    // One bad file does not stop the others. Two refusals read as: "a.txt" is not a video that can
    // be read. "b.mp4" has no length. If none was refused, an older message is cleared.
    if (!refused.isEmpty())
        showStatus(refused.join(QLatin1Char(' ')), look::failure.darker(125));
    else if (!paths.isEmpty())
        showStatus(QString(), look::ink);
}

// The rows in the selection model's order, which need not be ascending. They can be used directly
// as positions in m_videos.
QList<int> AuthoringView::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_ui.m_list->selectionModel()->selectedRows())
        rows << index.row();
    return rows;
}

void AuthoringView::removeSelected()
{
    m_videos.remove(selectedRows());
    refreshList();
}

void AuthoringView::moveUp()
{
    // The rows m_videos hands back are selected again after the rebuild, so that a further click
    // goes on from there. moveDown() works the same way.
    refreshList(m_videos.moveUp(selectedRows()));
}

void AuthoringView::moveDown()
{
    refreshList(m_videos.moveDown(selectedRows()));
}

// Rebuilds every row from m_videos and then selects the rows in `selected`. Call it after each
// change to m_videos, or the row numbers no longer match the positions there.
void AuthoringView::refreshList(const QList<int>& selected)
{
    m_ui.m_list->clear();
    int number = 1;
    for (const DiscVideo& v : m_videos.videos()) {
        // Giving the list as parent also appends the item, so the rows come in the order of
        // m_videos, numbered from 1.
        auto* item = new QListWidgetItem(v.name, m_ui.m_list);
        item->setData(VideoRowDelegate::NumberRole, number++);
        item->setData(VideoRowDelegate::DurationRole, durationText(v.duration));
        item->setToolTip(v.path);
    }
    // Each row must exist in the rebuilt list: item() gives null for one outside it.
    for (int row : selected)
        m_ui.m_list->item(row)->setSelected(true);
    const int64_t total = m_videos.totalDuration();
    m_ui.m_labTotal->setText(
        m_videos.size() == 0 ? QString()
                             : QStringLiteral("%1 %2 · %3 of %4")
                                   .arg(m_videos.size())
                                   .arg(QLatin1String(m_videos.size() == 1 ? "video" : "videos"))
                                   .arg(durationText(total), durationText(longestFit())));
    m_ui.m_labEmpty->setVisible(m_videos.size() == 0);
    // Called outright and not left to the selection signal, because the number of videos matters
    // too: it decides whether Create is enabled.
    refreshState();
    update();
}

// Works out every enabled and visible state from two facts, whether an author exists and whether a
// row is selected. Call it after either changes; a change of selection does so through the list's
// signal.
void AuthoringView::refreshState()
{
    const bool idle = !isWorking();
    const bool any = !selectedRows().isEmpty();
    m_ui.m_btnAdd->setEnabled(idle);
    m_ui.m_btnRemove->setEnabled(idle && any);
    m_ui.m_btnUp->setEnabled(idle && any);
    m_ui.m_btnDown->setEnabled(idle && any);
    m_ui.m_list->setEnabled(idle);
    for (QWidget* w : std::initializer_list<QWidget*>{
             m_ui.m_cmbStandard, m_ui.m_cmbAspect, m_ui.m_editLabel, m_ui.m_radIso,
             m_ui.m_radFolder, m_ui.m_editPath, m_ui.m_btnBrowse})
        w->setEnabled(idle);
    // Create and Cancel share one place in the panel, so exactly one of them is shown.
    m_ui.m_btnCreate->setVisible(idle);
    m_ui.m_btnCreate->setEnabled(m_videos.size() > 0);
    m_ui.m_btnCancel->setVisible(!idle);
    m_ui.m_progress->setVisible(!idle);
}

void AuthoringView::showStatus(const QString& text, const QColor& colour)
{
    // name() gives the colour as #rrggbb, a form the style sheet takes.
    m_ui.m_labStatus->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    m_ui.m_labStatus->setText(text);
}

void AuthoringView::outputKindChanged()
{
    // Keep the name, change what it ends in.
    QString path = m_ui.m_editPath->text().trimmed();
    const bool iso = m_ui.m_radIso->isChecked();
    // Switching to ISO turns /v/Film into /v/Film.iso and leaves /v/Film.ISO alone; switching back
    // cuts the four characters again. An empty path stays empty, so that no file called just
    // ".iso" is proposed.
    if (iso && !path.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive) && !path.isEmpty())
        path += QStringLiteral(".iso");
    else if (!iso && path.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive))
        path.chop(4);
    m_ui.m_editPath->setText(path);
}

void AuthoringView::chooseOutput()
{
    const bool iso = m_ui.m_radIso->isChecked();
    // A save dialog serves for the folder too, since the folder is a new one still to be named. It
    // does not ask about overwriting, because an existing output is not replaced: the author's
    // last step fails if the name is taken.
    const QString path = QFileDialog::getSaveFileName(
        this,
        iso ? QStringLiteral("Save the disc image as") : QStringLiteral("Name the new DVD folder"),
        m_ui.m_editPath->text(), iso ? QStringLiteral("Disc images (*.iso)") : QString(), nullptr,
        QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    m_ui.m_editPath->setText(iso && !path.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive)
                                 ? path + QStringLiteral(".iso")
                                 : path);
}

void AuthoringView::createDisc()
{
    // Replacing m_author during work would destroy the running author, whose destructor cancels
    // its work and blocks until it ends.
    if (isWorking())
        return;
    const DiscSettings s = settings();
    // The first problem found is the one shown: no videos, then the output path, then a total
    // length for which videoBitRate() gives 0, its sign that the videos do not fit on one disc.
    QString problem = m_videos.size() == 0 ? QStringLiteral("Add at least one video.")
                                           : outputProblem(s.outputPath, s.output);
    if (problem.isEmpty() && videoBitRate(m_videos.totalDuration()) == 0)
        problem = QStringLiteral("The videos last %1, but one disc holds at most %2.")
                      .arg(durationText(m_videos.totalDuration()), durationText(longestFit()));
    if (!problem.isEmpty()) {
        showStatus(problem, look::failure.darker(125));
        // A refused start is announced like a failed run, so a listener gets an answer in both
        // cases.
        emit discFinished(false, problem);
        return;
    }
    m_author = std::make_unique<DiscAuthor>(m_videos.videos(), s);
    // Connected before start(), so even a run that ends at once is noticed. The signal comes from
    // the other thread and is queued to this one, where poll() may touch the widgets.
    connect(m_author.get(), &QThread::finished, this, &AuthoringView::poll);
    m_ui.m_progress->setValue(0);
    showStatus(QStringLiteral("Starting"), look::ink);
    m_author->start();
    m_poll->start();
    // After m_author is set, since that is what locks the settings and brings up Cancel and the
    // bar.
    refreshState();
}

void AuthoringView::cancel()
{
    // Asks and returns at once. The view stays in its working state until poll() sees that the
    // thread has ended.
    if (m_author) {
        m_author->cancel();
        showStatus(QStringLiteral("Cancelling"), look::ink);
    }
}

// For callers that cannot go back to the event loop first. It blocks until the thread ends, then
// calls poll() itself, so discFinished has been emitted and m_author is empty on return.
void AuthoringView::stopAndWait()
{
    if (!m_author)
        return;
    m_author->cancel();
    m_author->wait();
    poll();
}

void AuthoringView::poll()
{
    // The timer and the finished signal can both report the same end; the later one finds no
    // author and does nothing.
    if (!m_author)
        return;
    m_ui.m_progress->setValue(static_cast<int>(m_author->progress() * 1000));
    if (!m_author->isFinished()) {
        showStatus(m_author->stage(), look::ink);
        return;
    }
    m_poll->stop();
    // What is still needed from the author is copied out before reset() deletes it.
    const bool ok = m_author->succeeded();
    const QString result = m_author->failure();
    // The same values the run was started with, because refreshState() kept these fields disabled
    // until now.
    const DiscSettings made = settings();
    const QString path = made.outputPath;
    // Before refreshState(), which would otherwise still see work going on.
    m_author.reset();
    refreshState();
    if (ok) {
        // The name is taken now: the next disc gets the next free one.
        m_ui.m_editPath->setText(nextOutputPath(path, made.output));
        showStatus(QStringLiteral("The disc is ready: %1").arg(path), look::success.darker(150));
    } else {
        showStatus(result, look::failure.darker(125));
    }
    // Last, when the view is idle again, so a slot may start the next disc straight away.
    emit discFinished(ok, ok ? path : result);
}

void AuthoringView::toggleExpanded()
{
    m_expanded = !m_expanded;
    m_ui.m_btnExpand->setIcon(QLatin1String(m_expanded ? "unfold_less" : "unfold_more"));
    m_ui.m_btnExpand->setToolTip(m_expanded ? QStringLiteral("Show less of the list")
                                            : QStringLiteral("Show more of the list"));
    // The callback may be null, and then just the icon and the tooltip change. Otherwise the
    // layout follows in resizeEvent() once the host has changed the size.
    if (m_callback)
        m_callback->OnRequestResize(0, 0, 999, m_expanded ? kLargeHeight : kSmallHeight);
}

// Places everything by hand from the current size: the list side takes what the panel leaves, so a
// view 1000 wide has a list of 720. Children of the panel and of the list's viewport are placed
// relative to those, not to the view.
void AuthoringView::resizeEvent(QResizeEvent*)
{
    const int w = width(), h = height();
    const int listWidth = w - kPanelWidth;
    int x = 16;
    for (IconButton* b : {m_ui.m_btnAdd, m_ui.m_btnRemove, m_ui.m_btnUp, m_ui.m_btnDown}) {
        b->setGeometry(x, 12, b->sizeHint().width(), 25);
        x += b->width() + 8;
    }
    // Right-aligned to the list's edge. With a list of 720 the button starts at 676, and the total
    // before it ends at 668, 8 short of it.
    m_ui.m_btnExpand->setGeometry(listWidth - 16 - 28, 12, 28, 25);
    m_ui.m_labTotal->setGeometry(x + 8, 12, listWidth - 16 - 28 - 8 - x - 8, 25);
    m_ui.m_list->setGeometry(0, kToolRow, listWidth, h - kToolRow);
    m_ui.m_labEmpty->setGeometry(0, 0, listWidth, h - kToolRow);

    m_ui.m_panel->setGeometry(listWidth, 0, kPanelWidth, h);
    // The fields in the rows below start at 130 - 20 = 110 and are 130 + 20 = 150 wide, so they
    // end at 260, which leaves a margin of 20 in the panel of 280.
    const int left = 20, field = 130, fieldWidth = kPanelWidth - field - 20;
    m_ui.m_labDisc->setGeometry(left, 16, 240, 24);
    const struct
    {
        QLabel* label;
        QWidget* field;
        int y;
    } rows[] = {{m_ui.m_labStandard, m_ui.m_cmbStandard, 56},
                {m_ui.m_labAspect, m_ui.m_cmbAspect, 94},
                {m_ui.m_labLabel, m_ui.m_editLabel, 132}};
    for (const auto& r : rows) {
        r.label->setGeometry(left, r.y, field - left, 28);
        r.field->setGeometry(field - 20, r.y, fieldWidth + 20, 28);
    }
    // The two kinds of output one under the other: side by side they do not fit the panel.
    m_ui.m_labSaveAs->setGeometry(left, 170, field - left, 28);
    m_ui.m_radIso->setGeometry(field - 20, 170, fieldWidth + 20, 28);
    m_ui.m_radFolder->setGeometry(field - 20, 198, fieldWidth + 20, 28);
    m_ui.m_editPath->setGeometry(left, 236, kPanelWidth - 2 * left - 34, 28);
    m_ui.m_btnBrowse->setGeometry(kPanelWidth - left - 28, 236, 28, 28);
    // The action block hangs from the bottom edge: button, bar and status text end 82 + 80 = 162
    // below this point, 14 above the edge at any height.
    const int action = h - 176;
    m_ui.m_btnCreate->setGeometry((kPanelWidth - 200) / 2, action, 200, 52);
    m_ui.m_btnCancel->setGeometry((kPanelWidth - 200) / 2, action, 200, 52);
    m_ui.m_progress->setGeometry(left, action + 68, kPanelWidth - 2 * left, 6);
    m_ui.m_labStatus->setGeometry(left, action + 82, kPanelWidth - 2 * left, 80);
}

// Paints what lies behind the children: the tool row, the panel's side and the line between tool
// row and list. The list starts at kToolRow, just below the line, and so does not cover it.
void AuthoringView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int listWidth = width() - kPanelWidth;
    p.fillRect(QRect(0, 0, listWidth, kToolRow), look::paper);
    p.fillRect(QRect(listWidth, 0, kPanelWidth, height()), look::side);
    p.setPen(look::line);
    p.drawLine(0, kToolRow - 1, listWidth, kToolRow - 1);
}

void AuthoringView::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag that is not accepted here brings no drop, so nothing can be dropped while a disc is
    // being made.
    if (!isWorking() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void AuthoringView::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Links to something that is not a local file are passed over without a message.
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    // Work may have begun since the drag came in; addVideos() checks again.
    addVideos(paths);
    event->acceptProposedAction();
}

} // namespace nebrisk

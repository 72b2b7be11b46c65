// ombrix-disc-maker VIDEO IMAGE: makes the disc image IMAGE of VIDEO through the authoring
// view, as the DVD page does; says "making" on its output once the work runs, and ends
// when the disc is done (0) or failed (1), or when it is killed.
#include <nebrisk.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ombrix-disc-maker VIDEO IMAGE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget* view = CreateNebrisk(nullptr);
    QMetaObject::invokeMethod(view, "addVideos",
                              Q_ARG(QStringList, {QString::fromLocal8Bit(argv[1])}));
    view->findChild<QLineEdit*>(QStringLiteral("m_editPath"))
        ->setText(QString::fromLocal8Bit(argv[2]));
    auto* create = view->findChild<QAbstractButton*>(QStringLiteral("m_btnCreate"));
    if (!create || !create->isEnabled()) {
        std::fprintf(stderr, "the video was not taken\n");
        return 2;
    }
    QObject::connect(view, SIGNAL(discFinished(bool, QString)), &app, SLOT(quit()));
    create->click();
    QTimer said;
    said.setSingleShot(true);
    QObject::connect(&said, &QTimer::timeout, [&] {
        if (IsNebriskWorking(view)) {
            std::printf("making\n");
            std::fflush(stdout);
        }
    });
    said.start(0);
    app.exec();
    const int result = QFileInfo::exists(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    ReleaseNebrisk(view);
    return result;
}

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(1000, 650);
    window.setWindowTitle(QStringLiteral("Lumbrisa Ombrix"));
    window.show();
    return QApplication::exec();
}

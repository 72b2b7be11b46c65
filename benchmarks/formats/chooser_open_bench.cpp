// Opening the two format choosers against a peer that shows the same icons as plain
// labels in a scroll area: what the choosers' own pages, buttons and rules add.
#include "formats/choosers/format_chooser.h"
#include "formats/choosers/format_item_widget.h"
#include "formats/choosers/format_widget.h"

#include "foundation/desktop/desktop_look.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/resource_picture.h"
#include "support/figure.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The median time of `runs` openings: build, show, and one pass of the event loop.
double medianMs(int runs, const std::function<std::unique_ptr<QWidget>()>& open)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<QWidget> window = open();
        window->show();
        QApplication::processEvents();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QStringList formatIcons()
{
    QStringList icons;
    QDirIterator it(QZeloUtil::getResourcePath() + QStringLiteral("/format/image"));
    while (it.hasNext())
        icons.append(it.next().mid(QZeloUtil::getResourcePath().size()));
    return icons;
}

// The peer: `tiles` icons as labels, three or seven to a row, in one scroll area.
std::unique_ptr<QWidget> labelGrid(const QStringList& icons, int tiles, int columns)
{
    auto window = std::make_unique<QScrollArea>();
    window->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int i = 0; i < tiles; ++i) {
        auto* label = new QLabel(content);
        label->setPixmap(resourcePixmap(icons.at(i % icons.size())));
        grid->addWidget(label, i / columns, i % columns);
    }
    window->setWidget(content);
    window->resize(552, 282);
    return window;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    desktop::applyDesktopLook(app);
    QZeloUtil::setResourcePath(QStringLiteral(OMBRIX_RESOURCES));
    const QStringList icons = formatIcons();
    if (icons.isEmpty()) {
        std::fprintf(stderr, "no format icons under %s\n", OMBRIX_RESOURCES);
        return 1;
    }
    // Warm the fonts, the style and the picture cache once, as the main window does.
    medianMs(1, [] { return std::make_unique<QKWFormatWIdget>(); });

    const double chooser = medianMs(15, [] { return std::make_unique<QKWFormatWIdget>(); });
    const double peer = medianMs(15, [&icons] { return labelGrid(icons, icons.size(), 7); });
    using namespace ombrix::bench;
    const std::string labels = " icon labels in a grid";
    const Peer chooserPeer{std::to_string(icons.size()) + labels, peer};
    plainFigure("formats", "format chooser, one opening", chooser, "ms", Target::atMost(100),
                &chooserPeer);

    int deviceTiles = 0;
    const double device = medianMs(5, [&deviceTiles] {
        auto owner = std::make_unique<QWidget>();
        FormatWidget* widget = FormatWidget::getFormatWidget(owner.get());
        deviceTiles = 0;
        for (int tag = 0; tag < kChooserPages; ++tag)
            deviceTiles += widget->page(ItemBtnTag(tag))->getItemList().size();
        widget->show();
        return owner;
    });
    const double devicePeer =
        medianMs(5, [&icons, &deviceTiles] { return labelGrid(icons, deviceTiles, 3); });
    const Peer devicePeerLine{std::to_string(deviceTiles) + labels, devicePeer};
    plainFigure("formats", "device-format chooser, first opening", device, "ms",
                Target::atMost(100), &devicePeerLine);
    return 0;
}

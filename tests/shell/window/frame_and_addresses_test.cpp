// The frame layout and the web addresses document.
#include "shell/web_addresses.h"
#include "shell/window_frame.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace ombrix::test;

namespace {

QPixmap band(int w, int h)
{
    QPixmap p(w, h);
    p.fill(Qt::black);
    return p;
}

// Keeps only where each picture lands, in the order in which layoutFrame() lists them: top, line,
// button row, page, foot, logo.
QVector<QRect> targets(QSize window, const QPixmap& top)
{
    QVector<QRect> rects;
    for (const FrameBand& b : layoutFrame(window, top, band(1000, 1), band(1000, 50),
                                          band(1000, 476), band(1000, 45), band(220, 32)))
        rects.append(b.target);
    return rects;
}

} // namespace

TEST(WindowFrame, BandsStackAndThePageBackgroundTakesTheRest)
{
    // The page starts at 78 + 1 + 50 = 129 and the foot at 650 - 45 = 605, which leaves 476 for
    // the page. The logo is centred in the top band: (1000 - 220) / 2 = 390 and (78 - 32) / 2 =
    // 23.
    EXPECT_EQ(targets(QSize(1000, 650), band(1000, 78)), (QVector<QRect>{{0, 0, 1000, 78},
                                                                         {0, 78, 1000, 1},
                                                                         {0, 79, 1000, 50},
                                                                         {0, 129, 1000, 476},
                                                                         {0, 605, 1000, 45},
                                                                         {390, 23, 220, 32}}));
    // Only the page grows: the foot starts at 840 - 45 = 795, and 795 - 129 = 666.
    const auto tall = targets(QSize(1000, 840), band(1000, 78));
    EXPECT_EQ(tall.at(3), QRect(0, 129, 1000, 666));
    EXPECT_EQ(tall.at(4), QRect(0, 795, 1000, 45));
    EXPECT_EQ(tall.at(5), QRect(390, 23, 220, 32)) << "the logo stays in the top band";
    // A top picture that did not load is 0 high: the bands below move up.
    const auto missing = targets(QSize(1000, 650), QPixmap());
    EXPECT_EQ(missing.at(1), QRect(0, 0, 1000, 1));
    EXPECT_EQ(missing.at(2), QRect(0, 1, 1000, 50));
    // Buttons start 15 from the left with gaps of 10, so the second is at 15 + 22 + 10 = 47. They
    // are 30 above the bottom edge: 840 - 30 = 810.
    EXPECT_EQ(footButtonPlaces(840, {22, 22, 30}),
              (QVector<QPoint>{{15, 810}, {47, 810}, {79, 810}}));
}

TEST(WebAddresses, ReadFromTheDocumentAndEmptyWhenItIsNotThere)
{
    const QString folder = scratchFolder() + QStringLiteral("/addresses");
    QDir().mkpath(folder);
    EXPECT_TRUE(WebAddresses::read(folder).brandSite.isEmpty()) << "no document";

    auto write = [&](const QByteArray& text) {
        // The file is closed when the lambda returns, so the text is on disk before read() opens
        // it.
        QFile f(folder + QStringLiteral("/WebAddresses.xml"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    };
    write("<WebAddresses><BrandSite>  https://brand.example  </BrandSite>"
          "<NetworkCheckHost>check.example</NetworkCheckHost></WebAddresses>");
    const WebAddresses a = WebAddresses::read(folder);
    EXPECT_EQ(a.brandSite, QStringLiteral("https://brand.example"));
    EXPECT_EQ(a.networkCheckHost, QStringLiteral("check.example"));
    EXPECT_TRUE(a.componentsArchive.isEmpty());
    // The site's text comes before the break, yet the result is empty: a damaged document gives no
    // half-read address.
    write("<WebAddresses><BrandSite>https://x");
    EXPECT_TRUE(WebAddresses::read(folder).brandSite.isEmpty()) << "damaged";

    // The shipped document is empty: no traffic.
    const WebAddresses shipped = WebAddresses::read(stagedResourceFolder());
    for (const QString& address :
         {shipped.brandSite, shipped.componentsArchive, shipped.updateVersion, shipped.updateNotes,
          shipped.networkCheckHost})
        EXPECT_TRUE(address.isEmpty());
    // Without this check the loop above would also pass with no document at all, since that reads
    // as empty too.
    EXPECT_TRUE(QFile::exists(stagedResourceFolder() + QStringLiteral("/WebAddresses.xml")));
}

TEST(WebAddresses, HelpPageAcceptsBlanksAndHomeFallsBackToIt)
{
    const QUrl help = helpPageAddress(QStringLiteral("/opt/My Apps/Resources"));
    EXPECT_TRUE(help.isValid());
    // Turned back into a path, the address must still have its blanks as they were, not as %20.
    EXPECT_EQ(help.toLocalFile(),
              QStringLiteral("/opt/My Apps/Resources/Lumbrisa Ombrix for Mac Help/index.html"));
    EXPECT_EQ(homeAddress(WebAddresses{}, QStringLiteral("/r")),
              helpPageAddress(QStringLiteral("/r")));
    WebAddresses brand;
    brand.brandSite = QStringLiteral("https://brand.example/");
    EXPECT_EQ(homeAddress(brand, QStringLiteral("/r")).toString(), brand.brandSite);
}

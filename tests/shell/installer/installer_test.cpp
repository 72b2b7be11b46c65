// The media components installer: the check, the download, the unpack, and what a
// failure leaves behind.
#include "https_fixture.h"

#include "foundation/util/zelo_util.h"
#include "shell/media_components.h"
#include "shell/media_components_installing_dlg.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Writes the address file that the installer reads. The address goes into the XML unescaped, so it
// must not hold markup characters; an empty one leaves the element there with no text. The look-up
// host is left empty as well.
void setAddresses(const QString& archive)
{
    writeFile(QZeloUtil::getResourcePath() + QStringLiteral("/WebAddresses.xml"),
              QStringLiteral("<WebAddresses><ComponentsArchive>%1</ComponentsArchive>"
                             "<NetworkCheckHost></NetworkCheckHost></WebAddresses>")
                  .arg(archive)
                  .toUtf8());
}

// A components archive as the download host publishes it: "Media/" with the eight
// files (or all but the last, for a broken one).
QByteArray componentsArchive(bool complete = true)
{
    const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/archive");
    // zip adds to an archive that already exists, so without this an incomplete archive would
    // still hold the last component from an earlier call.
    QDir(dir).removeRecursively();
    QStringList names = media_components::componentNames();
    if (!complete)
        names.removeLast();
    for (const QString& name : names)
        writeFile(dir + QStringLiteral("/Media/") + name, name.toUtf8());
    const QString zip = dir + QStringLiteral("/Media.zip");
    QString output;
    // The folder is handed over as $0 rather than pasted into the command, so the shell does not
    // parse its characters. Changing into it first makes the entries start with "Media/" instead
    // of a full path.
    EXPECT_EQ(
        ombrix::test::runProgram(
            QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"), QStringLiteral("cd \"$0\" && zip -qr Media.zip Media"), dir},
            &output),
        0)
        << output.toStdString();
    return readFile(zip);
}

// Answers, while it lives, every installer box that says that it failed: keeps what
// each says and closes it with OK.
struct FailureAnswers
{
    // Must be alive before the check is called. The check blocks while its box is open, and the
    // timer fires from the event loop that runs meanwhile, so the click comes from inside the call
    // that the test is waiting on.
    FailureAnswers()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* box =
                qobject_cast<MediaComponentsInstallingDlg*>(QApplication::activeModalWidget());
            // Skips ticks with no installer box, with a box still at work, or with one whose
            // button can't be clicked yet. The property keeps a box that outlasts a tick from
            // being recorded twice.
            if (!box || !box->hasFailed() || !box->okButton()->isVisible() ||
                box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            // Both texts are read before the click, as the click closes the box.
            said.append(box->failure());
            next.append(box->findChild<QLabel*>(QStringLiteral("label_4"))->text());
            QTest::mouseClick(box->okButton(), Qt::LeftButton);
        });
        timer.start();
    }
    QTimer timer;
    QStringList said;
    QStringList next; // what each box says that the next try does
};

// What the box says of the next visit when the download goes on from the piece it kept,
// and when it starts again from nothing.
const QLatin1String kGoesOn("from where it stopped");
const QLatin1String kStartsAgain("from the start");

// Starts each test without unpacked components, so that the check has to act. The address file is
// not written here: a test that wants a download calls setAddresses() itself.
class ComponentsInstaller : public HttpsTest
{
protected:
    void SetUp() override
    {
        HttpsTest::SetUp();
        QDir(QDir::cleanPath(media_components::unpackFolder())).removeRecursively();
    }
    void TearDown() override
    {
        // The address file outlives the test, so it is emptied; the server it names is about to
        // stop.
        setAddresses(QString());
        HttpsTest::TearDown();
    }
    QString archiveAddress() const { return url(QStringLiteral("/downloads/mac_media.zip")); }
};

// Components are missing but there is nowhere to fetch them from: the check returns false without
// a single request and without a box that somebody would have to close.
TEST_F(ComponentsInstaller, WithoutAnAddressTheCheckAnswersAtOnce)
{
    setAddresses(QString());
    EXPECT_TRUE(MediaComponentsInstallingDlg::isNeedDonwload());
    EXPECT_FALSE(MediaComponentsInstallingDlg::checkMediaComponents());
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(ComponentsInstaller, AFirstInstallFetchesAndUnpacksTheComponents)
{
    put("/downloads/mac_media.zip", componentsArchive());
    setAddresses(archiveAddress());
    ASSERT_FALSE(QDir(QDir::cleanPath(media_components::unpackFolder())).exists());

    EXPECT_TRUE(MediaComponentsInstallingDlg::checkMediaComponents());
    // An empty name means that no component is missing.
    EXPECT_EQ(media_components::firstMissing(media_components::componentsFolder()), QString());

    // Present now: the next check asks the network nothing.
    const size_t asked = m_server.requests().size();
    EXPECT_TRUE(MediaComponentsInstallingDlg::checkMediaComponents());
    EXPECT_EQ(m_server.requests().size(), asked);
}

// The data folder's name holds quotes, a command substitution, backticks and a semicolon. If an
// unpack step passed it through a shell unquoted, a file called "pwned" would appear in the
// working folder or the scratch folder, and both are looked at.
TEST_F(ComponentsInstaller, FolderNamesThatLookLikeShellAreOnlyNames)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QString odd = ombrix::test::scratchFolder() +
                        QStringLiteral("/it's \"$(touch pwned)\" `touch pwned`; touch pwned");
    qputenv("XDG_DATA_HOME", QFile::encodeName(odd));
    put("/downloads/mac_media.zip", componentsArchive());
    setAddresses(archiveAddress());
    const bool installed = MediaComponentsInstallingDlg::checkMediaComponents();
    // Asked for while the variable still points to the odd folder. The old value is put back
    // before the first expectation, so a failure can't leave it changed for later tests.
    const QString folder = media_components::componentsFolder();
    qputenv("XDG_DATA_HOME", saved);
    EXPECT_TRUE(installed);
    EXPECT_TRUE(folder.startsWith(QDir::cleanPath(odd)));
    EXPECT_EQ(media_components::firstMissing(folder), QString());
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(QFile::exists(ombrix::test::scratchFolder() + QStringLiteral("/pwned")));
}

TEST_F(ComponentsInstaller, AFailedInstallSaysOnceThatItFailedAndWhy)
{
    // Three ways to fail, at the transfer, at the unpacking and at the check of the content, each
    // with words that the box must show. The last relies on libswscale.2.dylib being the final
    // entry of componentNames(), as that is the one componentsArchive(false) leaves out.
    const struct
    {
        QByteArray archive; // served; empty: no server answers
        const char* says;
    } cases[] = {
        {QByteArray(), "did not answer"},
        {QByteArray("this is not a zip archive at all"), "damaged"},
        {componentsArchive(false), "lacks libswscale.2.dylib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        if (c.archive.isEmpty()) {
            setAddresses(QStringLiteral("https://127.0.0.1:1/downloads/mac_media.zip"));
        } else {
            put("/downloads/mac_media.zip", c.archive);
            setAddresses(archiveAddress());
        }
        FailureAnswers answers;
        EXPECT_FALSE(MediaComponentsInstallingDlg::checkMediaComponents());
        // Ends the test when there is no box, since first() on an empty list is not allowed.
        ASSERT_EQ(answers.said.size(), 1) << "one box, which says why";
        EXPECT_TRUE(answers.said.first().contains(QLatin1String(c.says)))
            << answers.said.first().toStdString();
        // A bad archive is dropped, so that the next try fetches it anew, and the box
        // says so.
        EXPECT_FALSE(QFile::exists(media_components::archivePath()));
        EXPECT_TRUE(answers.next.first().contains(kStartsAgain))
            << answers.next.first().toStdString();
        EXPECT_FALSE(answers.next.first().contains(kGoesOn));
    }
    // After three failures in a row a good archive must install without a box, which shows that no
    // failed try left anything that blocks the next.
    put("/downloads/mac_media.zip", componentsArchive());
    setAddresses(archiveAddress());
    FailureAnswers answers;
    EXPECT_TRUE(MediaComponentsInstallingDlg::checkMediaComponents());
    EXPECT_TRUE(answers.said.isEmpty());
}

TEST_F(ComponentsInstaller, AFailedTransferSaysSoAndKeepsThePieceForLater)
{
    const QByteArray archive = componentsArchive();
    put("/downloads/mac_media.zip", archive);
    ombrix::httpsim::Behaviour cut;
    // Half of the archive arrives, and only in the first answer, so the second check below can
    // finish the file.
    cut.cutAfterBytes = archive.size() / 2;
    cut.cutAnswers = 1;
    m_server.setBehaviour("/downloads/mac_media.zip", cut);
    setAddresses(archiveAddress());

    {
        FailureAnswers answers;
        EXPECT_FALSE(MediaComponentsInstallingDlg::checkMediaComponents());
        ASSERT_EQ(answers.said.size(), 1);
        EXPECT_TRUE(answers.said.first().contains(QLatin1String("download")))
            << answers.said.first().toStdString();
        EXPECT_TRUE(answers.next.first().contains(kGoesOn)) << answers.next.first().toStdString();
    }
    const QByteArray kept = readFile(media_components::archivePath());
    EXPECT_GT(kept.size(), 0);
    // The piece must match the archive byte for byte, or the resumed file would not unpack.
    EXPECT_EQ(kept, archive.left(kept.size()));

    // The second visit has to go on from the piece: with 900 bytes kept, its last request asks for
    // "bytes=900-".
    EXPECT_TRUE(MediaComponentsInstallingDlg::checkMediaComponents());
    EXPECT_EQ(m_server.requests().back().range, "bytes=" + std::to_string(kept.size()) + "-");
}

// The components are libraries that the program's own media work runs on: they come over
// https or not at all.
TEST_F(ComponentsInstaller, OnlyAnHttpsAddressIsFetched)
{
    const QByteArray archive = componentsArchive();
    put("/downloads/mac_media.zip", archive);
    const QString plain = QString::fromStdString(m_server.url("/downloads/mac_media.zip"));
    m_server.putRedirect("/to-plain.zip", plain.toStdString(), 301);
    // A complete archive lies at the local address, so that case can only fail because of its
    // scheme and not for want of a file.
    writeFile(ombrix::test::scratchFolder() + QStringLiteral("/local/Media.zip"), archive);
    // An address that is refused as it stands is refused at every visit, and the box says
    // so; a server's redirect may change.
    const struct
    {
        const char* name;
        QString address;
        // True unless a case says otherwise; only the redirect does, because its own address is
        // https and the refusal comes from what the server answers.
        bool refusedAsItStands = true;
    } cases[] = {
        {"plain http", plain},
        {"plain http in capitals", QString(plain).replace(QLatin1String("http:"), "HTTP:")},
        {"no scheme", plain.mid(plain.indexOf(QLatin1String("//")) + 2)},
        {"a local file",
         QStringLiteral("file://") + ombrix::test::scratchFolder() + "/local/Media.zip"},
        {"https redirected to plain http", url(QStringLiteral("/to-plain.zip")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAddresses(c.address);
        FailureAnswers answers;
        EXPECT_FALSE(MediaComponentsInstallingDlg::checkMediaComponents());
        // The counts run over all cases of this test, so zero here also means that no earlier
        // round reached the archive by plain http.
        EXPECT_EQ(m_server.count("GET", "/downloads/mac_media.zip"), 0);
        EXPECT_EQ(m_server.count("HEAD", "/downloads/mac_media.zip"), 0);
        EXPECT_FALSE(QFile::exists(media_components::archivePath()));
        EXPECT_NE(media_components::firstMissing(media_components::componentsFolder()), QString());
        ASSERT_EQ(answers.said.size(), 1) << "one box, which says why";
        EXPECT_TRUE(answers.said.first().contains(QLatin1String("https")))
            << answers.said.first().toStdString();
        // The box may promise another try only for the redirect. For the other four the same
        // address would be refused again, so the words must be absent.
        EXPECT_EQ(answers.next.first().contains(QLatin1String("tries again")), !c.refusedAsItStands)
            << answers.next.first().toStdString();
    }
}

// The percentage is cut, not rounded: 999 of 1000 gives 99, so 100 is not shown early. More than
// the total is not capped, 150 of 100 gives 150, while an unknown total of -1 or a negative count
// gives 0. It needs no server, hence no fixture.
TEST(ComponentsInstallerProgress, PercentOfTheRemoteSize)
{
    const struct
    {
        qlonglong received, total;
        int value;
    } cases[] = {{0, 100, 0},     {50, 100, 50}, {999, 1000, 99}, {100, 100, 100},
                 {150, 100, 150}, {10, -1, 0},   {-5, 100, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MediaComponentsInstallingDlg::progressValue(c.received, c.total), c.value)
            << c.received << " of " << c.total;
}

} // namespace

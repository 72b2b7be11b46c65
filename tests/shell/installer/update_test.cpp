// The update checker: version texts, release notes, and the package's road from the
// feed to the update script.
#include "https_fixture.h"

#include "foundation/util/zelo_util.h"
#include "shell/check_update_in_networktxt.h"
#include "shell/download_update_thread.h"
#include "shell/exe_update_script_thread.h"
#include "shell/update_versions.h"
#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

namespace {

TEST(UpdateVersions, CompareAsFourNumbers)
{
    // Blanks and line ends around a version are dropped, since the feed's text may end in one.
    // "1..0.0.0" is there for a parser that skips empty parts: it would be left with 1, 0, 0, 0
    // and answer 0 instead of -2.
    const struct
    {
        const char *a, *b;
        int result;
    } cases[] = {
        {"1.0.0.1", "1.0.0.0", 1},      {"1.0.0.0", "1.0.0.0", 0},
        {"1.0.0.0", "1.2.0.0", -1},     {"1.0.0.10", "1.0.0.9", 1},
        {" 1.0.0.1\r\n", "1.0.0.0", 1}, {"1.0.0", "1.0.0.0", -2},
        {"1,2,3,4", "1.0.0.0", -2},     {"1.0.0.0", "", -2},
        {"1..0.0.0", "1.0.0.0", -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(update_versions::compareVersion(QLatin1String(c.a), QLatin1String(c.b)), c.result)
            << c.a << " against " << c.b;
}

TEST(UpdateVersions, NotesOfNewerVersionsOnlyNumberedAndEscaped)
{
    using update_versions::getVersionInfo;
    EXPECT_EQ(getVersionInfo(QStringLiteral("<1.0.0.2>\r\nFixed A\r\nFixed B\r\n<1.0.0.0>\r\nOld")),
              QStringLiteral("<font size=\"5\" color=\"green\">1.0.0.2</font><br/>"
                             "1. Fixed A<br/>2. Fixed B<br/><br/>"));
    // LF alone makes one line, which is no header.
    EXPECT_EQ(getVersionInfo(QStringLiteral("<1.0.0.2>\nFixed A")), QString());
    // A line of blanks is an empty note; lines before the first header are ignored.
    EXPECT_EQ(getVersionInfo(QStringLiteral("intro\r\n<1.0.0.3>\r\nA\r\n   \r\nB")),
              QStringLiteral("<font size=\"5\" color=\"green\">1.0.0.3</font><br/>"
                             "1. A<br/>2. <br/>3. B<br/><br/>"));
    // Text from the network is text, never markup.
    EXPECT_EQ(getVersionInfo(QStringLiteral("<1.0.0.4>\r\n<script>alert(1)</script> & more")),
              QStringLiteral("<font size=\"5\" color=\"green\">1.0.0.4</font><br/>"
                             "1. &lt;script&gt;alert(1)&lt;/script&gt; &amp; more<br/><br/>"));
}

// The bundle is the folder above the resources. cleanPath() works on the text alone:
// /x/app/Resources/.. becomes /x/app without a look at the disk.
QString bundleFolder()
{
    return QDir::cleanPath(QZeloUtil::getResourcePath() + QStringLiteral("/.."));
}

// An update package as the feed publishes it: the application's folders in a tar.gz.
QByteArray updatePackage(const QByteArray& program)
{
    // The folder is emptied first, so that nothing from an earlier call gets into this archive.
    const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/package");
    QDir(dir).removeRecursively();
    writeFile(dir + QStringLiteral("/ombrix/bin/ombrix"), program);
    // This text differs from the one SetUp() puts in the bundle, which lets the install test tell
    // a kept document from a replaced one.
    writeFile(dir + QStringLiteral("/ombrix/Resources/VideoCaptureSetting.xml"), "shipped");
    writeFile(dir + QStringLiteral("/ombrix/Resources/whats_new.txt"), "new");
    QString output;
    // With -C the entries start at ombrix/, and as only that folder is packed, the archive written
    // next to it does not contain itself. The check is an EXPECT because a function that returns a
    // value cannot use ASSERT; after a failure the call still returns what it reads.
    EXPECT_EQ(ombrix::test::runProgram(QStringLiteral("tar"),
                                       {QStringLiteral("-czf"), dir + QStringLiteral("/p.tar.gz"),
                                        QStringLiteral("-C"), dir, QStringLiteral("ombrix")},
                                       &output),
              0)
        << output.toStdString();
    return readFile(dir + QStringLiteral("/p.tar.gz"));
}

// A throw-away publisher's key, made by openssl for this process: its public key as the
// setting holds it, and a signature of any bytes as the feed publishes it.
struct Publisher
{
    // The path of the PEM file, not the key itself: openssl and the signing tool are both given it
    // as an argument.
    QString privateKey;
    QString publicKey; // base64 of the 32 bytes
};

// The pair is made on the first call and kept until the process ends, so a signature made in one
// test fits the public key written to the settings in another. A new pair for each call would
// match nothing signed before.
const Publisher& publisher()
{
    static const Publisher made = [] {
        Publisher p;
        const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/signing");
        // openssl does not create folders, so this one has to exist before the key is written.
        QDir().mkpath(dir);
        p.privateKey = dir + QStringLiteral("/key.pem");
        const QString spki = dir + QStringLiteral("/key.der");
        EXPECT_EQ(ombrix::test::runProgram(QStringLiteral("openssl"),
                                           {QStringLiteral("genpkey"), QStringLiteral("-algorithm"),
                                            QStringLiteral("ed25519"), QStringLiteral("-out"),
                                            p.privateKey}),
                  0);
        EXPECT_EQ(
            ombrix::test::runProgram(QStringLiteral("openssl"),
                                     {QStringLiteral("pkey"), QStringLiteral("-in"), p.privateKey,
                                      QStringLiteral("-pubout"), QStringLiteral("-outform"),
                                      QStringLiteral("DER"), QStringLiteral("-out"), spki}),
            0);
        // The DER form of an Ed25519 public key is 44 bytes: 12 that name the algorithm, then the
        // 32 of the key. The last 32 are therefore the bare key.
        p.publicKey = QString::fromLatin1(readFile(spki).right(32).toBase64());
        return p;
    }();
    return made;
}

// The signature of the package `bytes` released as `version`, made by the publisher's
// signing tool.
QByteArray signature(const QByteArray& bytes, const QString& version = QStringLiteral("1.0.0.1"))
{
    const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/signing");
    const QString package = dir + QStringLiteral("/package");
    writeFile(package, bytes);
    // A signature from an earlier call is removed, so that a run of the tool that fails cannot
    // hand back the old one.
    QFile::remove(package + QStringLiteral(".sig"));
    EXPECT_EQ(ombrix::test::runProgram(QStringLiteral(OMBRIX_SIGN_UPDATE),
                                       {publisher().privateKey, version, package}),
              0);
    return readFile(package + QStringLiteral(".sig"));
}

// A signature of the package's bytes alone, as packages were signed before.
QByteArray packageOnlySignature(const QByteArray& bytes)
{
    const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/signing");
    writeFile(dir + QStringLiteral("/message"), bytes);
    // With -rawin openssl signs the message itself and does not take the input for a digest made
    // beforehand. The version appears nowhere in it, which is why the checker has to refuse this
    // signature.
    EXPECT_EQ(ombrix::test::runProgram(QStringLiteral("openssl"),
                                       {QStringLiteral("pkeyutl"), QStringLiteral("-sign"),
                                        QStringLiteral("-rawin"), QStringLiteral("-inkey"),
                                        publisher().privateKey, QStringLiteral("-in"),
                                        dir + QStringLiteral("/message"), QStringLiteral("-out"),
                                        dir + QStringLiteral("/message.sig")}),
              0);
    return readFile(dir + QStringLiteral("/message.sig"));
}

class UpdateChecker : public HttpsTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since addresses() below needs the server's address from
        // url(). TearDown() goes the other way round.
        HttpsTest::SetUp();
        writeFile(QZeloUtil::getResourcePath() + QStringLiteral("/WebAddresses.xml"),
                  addresses(publisher().publicKey));
        // The program of the bundle, running while the update installs.
        writeFile(bundleFolder() + QStringLiteral("/bin/ombrix"), "old program");
        // A copy left by an earlier install would let the install test pass without anything
        // having been unpacked.
        QFile::remove(QZeloUtil::getResourcePath() + QStringLiteral("/whats_new.txt"));
        writeFile(QZeloUtil::getResourcePath() + QStringLiteral("/VideoCaptureSetting.xml"),
                  "the user's own");
        put("/version.txt", "1.0.0.1\r\n");
        put("/notes.txt", "<1.0.0.1>\r\nFaster\r\n");
    }
    void TearDown() override
    {
        // An empty document holds no addresses, so tests that run later in this process do not ask
        // a server that is gone.
        writeFile(QZeloUtil::getResourcePath() + QStringLiteral("/WebAddresses.xml"),
                  "<WebAddresses/>");
        HttpsTest::TearDown();
    }

    // The settings document with the feed on the test's server and `key`.
    QByteArray addresses(const QString& key) const
    {
        // The call of arg() with four texts fills all the places in one pass, so a percent sign
        // inside an address is not taken for another place. An empty key leaves the key's element
        // empty.
        return QStringLiteral("<WebAddresses><UpdateVersion>%1</UpdateVersion>"
                              "<UpdateNotes>%2</UpdateNotes><UpdatePackage>%3</UpdatePackage>"
                              "<UpdateSigningKey>%4</UpdateSigningKey></WebAddresses>")
            .arg(url(QStringLiteral("/version.txt")), url(QStringLiteral("/notes.txt")),
                 url(QStringLiteral("/package.tar.gz")), key)
            .toUtf8();
    }

    void check(CCheckUpdateInNetworktxt& checker)
    {
        // The spy is set up before the start, so a signal sent during the start is counted too.
        // Each call has its own spy, which makes a second check on the same checker wait for its
        // own end.
        QSignalSpy done(&checker, &CCheckUpdateInNetworktxt::checkFinished);
        checker.startCheckHaveUpdate();
        // A failed ASSERT leaves only check(), not the test that called it, so the tests go on to
        // verify the flags they depend on.
        ASSERT_TRUE(ombrix::test::waitFor([&] { return done.count() > 0; }, 20000));
    }
    // Starts the update and waits for the script thread to end, or for `timeoutMs`.
    bool update(CCheckUpdateInNetworktxt& checker, int timeoutMs = 30000)
    {
        // The result is returned and not asserted here, so that the caller's ASSERT_TRUE can end
        // the test itself.
        QSignalSpy done(&checker, &CCheckUpdateInNetworktxt::updateFinished);
        checker.startUpdate();
        return ombrix::test::waitFor([&] { return done.count() > 0; }, timeoutMs);
    }
};

TEST_F(UpdateChecker, ANewerVersionBringsItsNotesAnEqualOneAsksNoFurther)
{
    CCheckUpdateInNetworktxt checker;
    check(checker);
    EXPECT_TRUE(checker.haveUpdate());
    EXPECT_TRUE(checker.notesReady());
    EXPECT_EQ(checker.notesHtml(),
              update_versions::getVersionInfo(QStringLiteral("<1.0.0.1>\r\nFaster")));
    EXPECT_EQ(m_server.count("GET", "/notes.txt"), 1);

    // The same checker is asked again, so both flags must fall back from true. The count of
    // requests for the notes stays at 1, because an equal version gives no reason to fetch them.
    put("/version.txt", "1.0.0.0");
    check(checker);
    EXPECT_FALSE(checker.haveUpdate());
    EXPECT_FALSE(checker.notesReady());
    EXPECT_EQ(m_server.count("GET", "/notes.txt"), 1);
}

TEST_F(UpdateChecker, AVerifiedPackageIsInstalledOverTheBundleKeepingTheUsersDocuments)
{
    const QByteArray package = updatePackage("#!/bin/sh\necho new\n");
    put("/package.tar.gz", package);
    put("/package.tar.gz.sig", signature(package));
    // The installed program runs while the update replaces it.
    const QString program = bundleFolder() + QStringLiteral("/bin/ombrix");
    // QFile::copy() does not overwrite: with the old file in place it would return false.
    QFile::remove(program);
    // A real executable is needed here, because Linux refuses to open the file of a running
    // program for writing. The install can succeed only by putting a new file in its place.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess running;
    running.start(program, {QStringLiteral("30")});
    ASSERT_TRUE(running.waitForStarted());
    CCheckUpdateInNetworktxt checker;
    check(checker);
    ASSERT_TRUE(update(checker));
    // The program is stopped only after the update has ended, so that it is in use while the files
    // are replaced.
    running.kill();
    running.waitForFinished();
    EXPECT_EQ(checker.scriptThread()->outcome(), ExeUpdateScriptThread::Ran);
    EXPECT_EQ(readFile(program), "#!/bin/sh\necho new\n");
    EXPECT_EQ(readFile(QZeloUtil::getResourcePath() + QStringLiteral("/whats_new.txt")), "new");
    // The package carries this document too, with the text "shipped". The install adds files that
    // are new, such as whats_new.txt, but leaves this one as it was.
    EXPECT_EQ(readFile(QZeloUtil::getResourcePath() + QStringLiteral("/VideoCaptureSetting.xml")),
              "the user's own");
    EXPECT_FALSE(QFile::exists(checker.packagePath()));
    EXPECT_TRUE(checker.packagePath().contains(QStringLiteral("1.0.0.1")));
}

// The package and its signature come from the same server: a package is installed only
// when the publisher's key, which ships with the program, signed it.
TEST_F(UpdateChecker, APackageThatThePublishersKeyDidNotSignIsDeletedAndNeverRun)
{
    // The bytes are held in memory, so the second updatePackage() call in the table, which empties
    // the package folder, does not change what the server sends.
    const QByteArray package = updatePackage("#!/bin/sh\necho tampered\n");
    put("/package.tar.gz", package);
    const QByteArray genuine = signature(package);
    // What the server alone can make: the package's digest beside it.
    put("/package.tar.gz.sha256",
        QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex() +
            "  package.tar.gz\n");
    const struct
    {
        const char* name;
        QByteArray signature; // empty: the server has none
        QString key;
        const char* feedVersion = "1.0.0.1";
    } cases[] = {
        {"signed for another package", signature(updatePackage("#!/bin/sh\necho genuine\n")),
         publisher().publicKey},
        // An older package, signed when it was released, served again as the newest.
        {"signed as an older version", signature(package, QStringLiteral("0.9.0.0")),
         publisher().publicKey},
        {"signed as the version the feed names, no newer than the program's",
         signature(package, QStringLiteral("1.0.0.0")), publisher().publicKey, "1.0.0.0"},
        {"the package signed without its version", packageOnlySignature(package),
         publisher().publicKey},
        {"no signature", {}, publisher().publicKey},
        {"not a signature", "hello\n", publisher().publicKey},
        {"a digest in place of a signature",
         QCryptographicHash::hash(package, QCryptographicHash::Sha512), publisher().publicKey},
        {"signed, but no key ships with the program", genuine, QString()},
        {"signed, and another key ships with the program", genuine,
         QString::fromLatin1(QByteArray(32, 'k').toBase64())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings and the feed are in place before the checker is made, so it cannot work
        // with the key of the row before.
        writeFile(QZeloUtil::getResourcePath() + QStringLiteral("/WebAddresses.xml"),
                  addresses(c.key));
        put("/version.txt", c.feedVersion);
        put("/package.tar.gz.sig", c.signature);
        ombrix::httpsim::Behaviour gone;
        // This is set in every pass. Otherwise the 404 of the row without a signature would stay,
        // and the rows after it would be refused for that and not for their own reason.
        gone.errorStatus = c.signature.isEmpty() ? 404 : 0;
        m_server.setBehaviour("/package.tar.gz.sig", gone);
        CCheckUpdateInNetworktxt checker;
        check(checker);
        ASSERT_TRUE(update(checker));
        // Rejected shows that the package did reach the last step and was turned away there; a
        // download that failed earlier would not prove this.
        EXPECT_EQ(checker.scriptThread()->outcome(), ExeUpdateScriptThread::Rejected);
        EXPECT_FALSE(QFile::exists(checker.packagePath()));
        EXPECT_EQ(readFile(bundleFolder() + QStringLiteral("/bin/ombrix")), "old program");
    }
}

TEST_F(UpdateChecker, ASecondUpdateDownloadsToItsOwnPath)
{
    const QByteArray package = updatePackage("#!/bin/sh\necho new\n");
    put("/package.tar.gz", package);
    put("/package.tar.gz.sig", signature(package));
    CCheckUpdateInNetworktxt checker;
    check(checker);
    ASSERT_TRUE(update(checker));
    put("/version.txt", "1.0.0.2");
    // The bytes are the same as before, but the signature covers the version, so a new release
    // needs a new one.
    put("/package.tar.gz.sig", signature(package, QStringLiteral("1.0.0.2")));
    check(checker);
    ASSERT_TRUE(update(checker));
    // The name follows the version of the latest check, which keeps the second download apart from
    // the first.
    EXPECT_TRUE(checker.packagePath().contains(QStringLiteral("1.0.0.2")));
    EXPECT_EQ(checker.scriptThread()->outcome(), ExeUpdateScriptThread::Ran);
}

TEST_F(UpdateChecker, AStopEndsThePackageDownloadAndInstallsNothing)
{
    // These bytes are no archive, which does not matter, as they are never unpacked. At 500000
    // bytes a second the 3000000 take about six seconds, long enough to stop halfway.
    const QByteArray package = patternBytes(3000000, 4);
    put("/package.tar.gz", package);
    put("/package.tar.gz.sig", signature(package));
    ombrix::httpsim::Behaviour slow;
    slow.bytesPerSecond = 500000;
    m_server.setBehaviour("/package.tar.gz", slow);
    CCheckUpdateInNetworktxt checker;
    check(checker);
    checker.startUpdate();
    // The stop has to come after the first bytes are on disk; before that the file could be empty
    // and the check on its size below would fail.
    ASSERT_TRUE(ombrix::test::waitFor([&] { return QFile(checker.packagePath()).size() > 0; }));
    checker.stopUpdate();
    ASSERT_TRUE(ombrix::test::waitFor([&] { return checker.downloadThread()->isFinished(); }));
    ombrix::test::waitFor([] { return false; }, 300); // late progress reports arrive
    // No script thread means that the install was not even begun.
    EXPECT_EQ(checker.scriptThread(), nullptr);
    const qint64 kept = QFile(checker.packagePath()).size();
    EXPECT_GT(kept, 0);
    // The part that had arrived stays on disk: more than nothing, less than the whole.
    EXPECT_LT(kept, package.size());
}

TEST_F(UpdateChecker, AFeedTextThatIsNoVersionStaysOutOfThePackageName)
{
    put("/version.txt", "../../../etc/1.0.0.9");
    CCheckUpdateInNetworktxt checker;
    check(checker);
    EXPECT_FALSE(checker.haveUpdate());
    // The update is started although none was found, to see which path the checker would form from
    // such a text.
    checker.startUpdate();
    checker.stopUpdate();
    EXPECT_FALSE(checker.packagePath().contains(QStringLiteral("..")));
}

// The feed decides what is installed and the package is what runs: both come over https
// or not at all, and a feed that has moved is followed only within https.
TEST_F(UpdateChecker, OnlyHttpsAddressesAreAskedOrFetched)
{
    const QByteArray package = updatePackage("#!/bin/sh\necho new\n");
    put("/package.tar.gz", package);
    put("/package.tar.gz.sig", signature(package));
    // m_server.url() gives the plain http address, while the fixture's url() gives the https one
    // for the same path.
    const QString plain = QString::fromStdString(m_server.url("/version.txt"));
    m_server.putRedirect("/to-plain.txt", plain.toStdString(), 301);
    m_server.putRedirect("/moved.txt", url(QStringLiteral("/version.txt")).toStdString(), 301);
    // Unlike addresses(), this takes each address by itself, so that one of them can be plain
    // while the others stay https.
    const auto settings = [this](const QString& version, const QString& notes,
                                 const QString& packageAt) {
        writeFile(QZeloUtil::getResourcePath() + QStringLiteral("/WebAddresses.xml"),
                  QStringLiteral("<WebAddresses><UpdateVersion>%1</UpdateVersion>"
                                 "<UpdateNotes>%2</UpdateNotes><UpdatePackage>%3</UpdatePackage>"
                                 "<UpdateSigningKey>%4</UpdateSigningKey></WebAddresses>")
                      .arg(version, notes, packageAt, publisher().publicKey)
                      .toUtf8());
    };
    const auto plainOf = [this](const char* path) {
        return QString::fromStdString(m_server.url(path));
    };
    const QString notes = url(QStringLiteral("/notes.txt"));
    const QString packageAddress = url(QStringLiteral("/package.tar.gz"));

    // Version texts from plain http, or from https led to it, are not read.
    for (const QString& version : {plain, QString(plain).replace(QLatin1String("http:"), "HTTP:"),
                                   plain.mid(plain.indexOf(QLatin1String("//")) + 2),
                                   url(QStringLiteral("/to-plain.txt"))}) {
        // The four forms are plain http, the scheme in capitals, an address with no scheme, and an
        // https address that redirects to http.
        SCOPED_TRACE(version.toStdString());
        settings(version, notes, packageAddress);
        CCheckUpdateInNetworktxt checker;
        check(checker);
        EXPECT_FALSE(checker.haveUpdate());
        // The server counts requests that came over https as well, as the first test of this
        // fixture shows, so 0 means that the text was not asked for by either road.
        EXPECT_EQ(m_server.count("GET", "/version.txt"), 0);
        EXPECT_EQ(m_server.count("GET", "/notes.txt"), 0);
    }

    // Notes from plain http are not read; the version from its new https place is.
    settings(url(QStringLiteral("/moved.txt")), plainOf("/notes.txt"), packageAddress);
    {
        CCheckUpdateInNetworktxt checker;
        check(checker);
        EXPECT_TRUE(checker.haveUpdate());
        // Notes that cannot be fetched do not take back the update itself: haveUpdate() stays true
        // without them.
        EXPECT_FALSE(checker.notesReady());
        EXPECT_EQ(m_server.count("GET", "/notes.txt"), 0);
    }

    // A package from plain http is not fetched, nor run.
    settings(url(QStringLiteral("/version.txt")), notes, plainOf("/package.tar.gz"));
    CCheckUpdateInNetworktxt checker;
    check(checker);
    // The update has to be found first, so that the package's address is the only thing left to
    // stop it.
    ASSERT_TRUE(checker.haveUpdate());
    checker.startUpdate();
    // No script thread is expected, so there is no end to wait for as update() does. The pause
    // gives a download that should not have started the time to reach the server and be counted.
    ombrix::test::waitFor([] { return false; }, 1500);
    EXPECT_EQ(m_server.count("GET", "/package.tar.gz"), 0);
    EXPECT_EQ(m_server.count("HEAD", "/package.tar.gz"), 0);
    EXPECT_EQ(checker.downloadThread(), nullptr);
    EXPECT_EQ(checker.scriptThread(), nullptr);
    EXPECT_EQ(readFile(bundleFolder() + QStringLiteral("/bin/ombrix")), "old program");
}

} // namespace

// The publisher's signing tool signs only what it read whole, for a version the program
// can read as one: every failure is its own, with no signature left behind.
TEST(SignUpdate, FailsOnAnyErrorAndWritesNoSignature)
{
    const QString dir = ombrix::test::scratchFolder() + QStringLiteral("/sign-update");
    QDir().mkpath(dir + QStringLiteral("/a-folder"));
    const QString package = dir + QStringLiteral("/package.tar.gz");
    writeFile(package, updatePackage("#!/bin/sh\necho signed\n"));
    struct Case
    {
        const char* name;
        QString key;
        QString version;
        QString package;
    };
    const QString key = publisher().privateKey;
    const QString version = QStringLiteral("1.0.0.1");
    const std::vector<Case> cases{
        {"the package does not exist", key, version, dir + QStringLiteral("/missing.tar.gz")},
        {"the package is a folder", key, version, dir + QStringLiteral("/a-folder")},
        {"the version holds a line break", key, QStringLiteral("1.0.0.1\n2.0.0.0"), package},
        {"the version ends in a line break", key, QStringLiteral("1.0.0.1\n"), package},
        {"the version is no version", key, QStringLiteral("1.0.0"), package},
        {"the key does not exist", dir + QStringLiteral("/no-key.pem"), version, package},
        {"the key is no key", package, version, package},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(c.package + QStringLiteral(".sig"));
        QProcess tool;
        // The reason may be written to either output; merged, both are read by the one check
        // below.
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(QStringLiteral(OMBRIX_SIGN_UPDATE), {c.key, c.version, c.package});
        // This is also false when the tool could not be started, so a wrong path to it does not
        // pass as a refusal.
        ASSERT_TRUE(tool.waitForFinished(60000));
        const QString output = QString::fromUtf8(tool.readAll());
        // A crash would leave no signature either, but it is not a refusal: the tool has to end by
        // itself with a code other than 0.
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(tool.exitCode(), 0) << output.toStdString();
        EXPECT_FALSE(QFile::exists(c.package + QStringLiteral(".sig")));
        EXPECT_FALSE(output.trimmed().isEmpty()) << "no reason was given";
    }
    // What it signs is what the program takes.
    EXPECT_EQ(ombrix::test::runProgram(QStringLiteral(OMBRIX_SIGN_UPDATE), {key, version, package}),
              0);
    // An Ed25519 signature is 64 bytes. The exact size shows that the file holds the raw bytes,
    // with no line end or text encoding.
    EXPECT_EQ(QFile(package + QStringLiteral(".sig")).size(), 64);
}

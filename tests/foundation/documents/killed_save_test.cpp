// A process killed while it saves a document leaves the old document or the new one,
// whole, and nothing beside it that a later start could take for a document.
#include "foundation/documents/atomic_file.h"
#include "foundation/documents/xml_document.h"

#include "support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr char kChildVariable[] = "OMBRIX_SAVING_CHILD";

// One of the two documents that the saving process writes in turn: long enough that a
// save takes a while, and each line says which document it belongs to.
QDomDocument version(char which)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\"")));
    QDomElement root = document.createElement(QStringLiteral("Tasks"));
    document.appendChild(root);
    for (int i = 0; i < 2000; ++i) {
        QDomElement task = document.createElement(QStringLiteral("Task"));
        task.setAttribute(QStringLiteral("version"), QString(QLatin1Char(which)));
        task.appendChild(
            document.createTextNode(QStringLiteral("/home/me/Videos/clip %1.mp4").arg(i)));
        root.appendChild(task);
    }
    return document;
}

// The saving process: this same program started with the variable set. It saves the two
// documents over the file in turn until it is killed, and never reaches the tests. It
// needs no application object, so it runs before main().
const bool kIsSavingChild = [] {
    const char* path = std::getenv(kChildVariable);
    if (!path)
        return false;
    const QString target = QString::fromLocal8Bit(path);
    // The file starts as the first document; the child's first save writes the second.
    const QDomDocument documents[] = {version('b'), version('a')};
    std::puts("saving");
    std::fflush(stdout);
    // Bounded, should no one come to kill it.
    QElapsedTimer alive;
    alive.start();
    for (unsigned n = 0; alive.elapsed() < 60000; ++n)
        saveXmlDocument(documents[n % 2], target, QStringLiteral("not saved"));
    std::_Exit(0);
}();

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(KilledSave, LeavesTheOldOrTheNewDocumentAndNothingThatPassesForOne)
{
    ASSERT_FALSE(kIsSavingChild);
    const QString folder = ombrix::test::scratchFolder() + QStringLiteral("/killed");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Tasks.xml");
    const QByteArray a = xmlDocumentBytes(version('a'));
    const QByteArray b = xmlDocumentBytes(version('b'));
    // Kills fall anywhere in the first few saves, however fast this machine saves.
    QElapsedTimer saving;
    saving.start();
    ASSERT_TRUE(saveXmlDocument(version('a'), path, QStringLiteral("not saved")));
    const auto oneSave = std::chrono::nanoseconds(saving.nsecsElapsed());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), path);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::chrono::nanoseconds::rep> delay(0, 4 * oneSave.count());
    int sawA = 0;
    int sawB = 0;
    int leftReplacement = 0;
    for (int round = 0; round < 40; ++round) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        ASSERT_TRUE(child.waitForReadyRead(60000)) << "the saving process did not start";
        // A random moment within its first saves: somewhere in a write, a rename, or
        // between two saves.
        std::this_thread::sleep_for(std::chrono::nanoseconds(delay(random)));
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished(60000));

        const QByteArray found = contents(path);
        ASSERT_TRUE(found == a || found == b)
            << "round " << round << ": " << found.size() << " bytes, neither document";
        (found == a ? sawA : sawB)++;
        QDomDocument parsed;
        ASSERT_EQ(readXmlDocument(path, parsed), XmlRead::Ok);

        // Beside it at most the hidden replacement, and that one only whole: it is named
        // once every byte is written.
        const QStringList beside =
            QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : beside) {
            if (name == QLatin1String("Tasks.xml"))
                continue;
            const QString full = folder + QLatin1Char('/') + name;
            ASSERT_EQ(full, ombrix::documents::replacementPath(path))
                << "stray file " << name.toStdString();
            const QByteArray left = contents(full);
            EXPECT_TRUE(left == a || left == b) << "a replacement left part-written";
            ++leftReplacement;
        }
    }
    // Both documents turned up, so the kills fell at different moments of real saves.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);
    RecordProperty("first_document_found", sawA);
    RecordProperty("second_document_found", sawB);
    RecordProperty("replacement_left", leftReplacement);

    // The next save clears whatever a killed one left.
    ASSERT_TRUE(saveXmlDocument(version('b'), path, QStringLiteral("not saved")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("Tasks.xml")});
    EXPECT_EQ(contents(path), b);
}

} // namespace

// The scratch that a killed program was writing goes at the next sweep, and nothing
// else: not what a running program holds, not a user's file of a like name, not a file
// put in the scratch's place, not what a link inside a scratch folder points to.
#include "support/test_environment.h"

#include <scratch.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes = "data")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A program that holds records of `paths` until it is killed or its input closes.
class Holder
{
public:
    explicit Holder(const QStringList& paths)
    {
        m_process.start(QStringLiteral(OMBRIX_SCRATCH_HOLDER), paths);
        m_held = m_process.waitForReadyRead(10000) && m_process.readAll().startsWith("held");
    }
    ~Holder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool held() const { return m_held; }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    void endWell()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_held = false;
};

} // namespace

TEST(ScratchLedger, WhatAKilledProgramWasWritingGoesAndNothingElse)
{
    const QString folder = ombrix::test::scratchFolder() + QStringLiteral("/sweep");
    const QString partial = folder + QStringLiteral("/.clip.mp4.part");
    const QString staging = folder + QStringLiteral("/.DVD(1).iso-Ab12Cd");
    const QString replaced = folder + QStringLiteral("/.other.mp4.part");
    const QString usersOwn = folder + QStringLiteral("/.holiday.avi.part");
    const QString outside = folder + QStringLiteral("/videos/keep.mp4");
    const QString live = folder + QStringLiteral("/.live.mp4.part");
    ASSERT_TRUE(QDir().mkpath(staging + QStringLiteral("/disc/VIDEO_TS")));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/videos")));
    write(partial);
    write(staging + QStringLiteral("/title_01.mpg"));
    write(staging + QStringLiteral("/disc/VIDEO_TS/VTS_01_1.VOB"));
    write(replaced);
    write(usersOwn);
    write(outside, "the user's video");
    write(live);
    ASSERT_TRUE(
        QFile::link(folder + QStringLiteral("/videos"), staging + QStringLiteral("/linked")));

    Holder killed({partial, staging, replaced});
    ASSERT_TRUE(killed.held());
    EXPECT_TRUE(scratch::isHeld(local(partial)));
    EXPECT_TRUE(scratch::isHeld(local(staging)));
    EXPECT_EQ(scratch::sweep(), 0) << "a running program's scratch went";
    killed.kill();
    EXPECT_FALSE(scratch::isHeld(local(partial)));
    // The user put a file of their own where the scratch was.
    ASSERT_TRUE(QFile::remove(replaced));
    write(replaced, "the user's own");
    Holder running({live});
    ASSERT_TRUE(running.held());

    EXPECT_EQ(scratch::sweep(), 2);
    EXPECT_FALSE(QFileInfo::exists(partial));
    EXPECT_FALSE(QFileInfo::exists(staging));
    EXPECT_FALSE(QFileInfo(staging + QStringLiteral("/linked")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside)) << "the sweep followed a link";
    EXPECT_TRUE(QFileInfo::exists(replaced));
    EXPECT_TRUE(QFileInfo::exists(usersOwn));
    EXPECT_TRUE(QFileInfo::exists(live));
    EXPECT_TRUE(scratch::isHeld(local(live)));

    // A program that ends well takes its records with it; what it leaves is its own
    // business, and no later sweep touches it.
    running.endWell();
    EXPECT_FALSE(scratch::isHeld(local(live)));
    EXPECT_EQ(scratch::sweep(), 0);
    EXPECT_TRUE(QFileInfo::exists(live));
    const QString ledger = QString::fromStdString(scratch::ledgerFolder());
    ASSERT_FALSE(ledger.isEmpty());
    EXPECT_TRUE(QDir(ledger).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(QFileInfo(ledger).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

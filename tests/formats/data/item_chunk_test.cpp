/*
 * Checks how GobelItemChunk keeps the chosen format in default.xml. Init() reads the document, or
 * writes it with the object's current values if it is missing or damaged, and saveDefaultXML()
 * replaces it. A second object, reread, is used to see what was really stored.
 */
#include "formats/data/item_chunk.h"

#include "resource_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kDefault = QStringLiteral("/format/default.xml");

TEST(RememberedFormat, MissingOrDamagedDocumentIsWrittenWithTheCurrentValues)
{
    ResourceFile file(kDefault);
    for (const QByteArray& damaged : {QByteArray(), QByteArray("<default>"),
                                      QByteArray("<default/>"), QByteArray("\x01garbage")}) {
        // A null array, as opposed to an empty one, stands for a missing file.
        if (damaged.isNull())
            file.remove();
        else
            file.write(damaged);
        GobelItemChunk chunk;
        chunk.Init();
        EXPECT_EQ(chunk.itemname, "MP4");
        GobelItemChunk reread;
        // With the name cleared, "MP4" can only come from the document that the first Init()
        // wrote.
        reread.itemname.clear();
        reread.Init();
        EXPECT_EQ(reread.imagename, "MP4.png") << damaged.constData();
        EXPECT_EQ(reread.itemname, "MP4") << damaged.constData();
        EXPECT_EQ(reread.relevantfile, "MP4 Video.xml") << damaged.constData();
    }
}

TEST(RememberedFormat, ReadsOnlyAnItemThatComesFirst)
{
    ResourceFile file(kDefault);
    file.write(R"(<default><item imagename="AVI.png" relevantfile="AVI Video.xml"/></default>)");
    GobelItemChunk chunk;
    chunk.Init();
    EXPECT_EQ(chunk.imagename, "AVI.png");
    EXPECT_EQ(chunk.itemname, "") << "a missing attribute reads as empty";
    EXPECT_EQ(chunk.relevantfile, "AVI Video.xml");

    // These documents are well formed but do not start with an <item>, and names are
    // case-sensitive. They are left as they are, unlike "<default/>", which has no element at all
    // and is written anew.
    for (const QByteArray& other :
         {QByteArray(R"(<default><other/><item itemname="AVI"/></default>)"),
          QByteArray(R"(<default><Item itemname="AVI"/></default>)")}) {
        file.write(other);
        GobelItemChunk untouched;
        untouched.Init();
        EXPECT_EQ(untouched.itemname, "MP4") << other.constData();
        EXPECT_EQ(file.read(), other) << "the document is not rewritten";
    }
}

TEST(RememberedFormat, SaveThenInitRoundTrips)
{
    ResourceFile file(kDefault);
    GobelItemChunk chunk;
    chunk.imagename = QStringLiteral("Full_HD_MP4.png");
    chunk.itemname = QStringLiteral("Full HD \"MP4\" & <more>");
    chunk.relevantfile = QStringLiteral("Full HD MP4 1080p.xml");
    ASSERT_TRUE(chunk.saveDefaultXML());
    GobelItemChunk reread;
    reread.Init();
    EXPECT_EQ(reread.imagename, chunk.imagename);
    EXPECT_EQ(reread.itemname, chunk.itemname);
    EXPECT_EQ(reread.relevantfile, chunk.relevantfile);
    EXPECT_TRUE(file.read().startsWith("<?xml version='1.0' encoding='UTF-8'?>"));
}

// A save that cannot be finished leaves the old document whole.
TEST(RememberedFormat, FailedSaveKeepsTheOldDocument)
{
    ResourceFile file(kDefault);
    const QByteArray old =
        R"(<default><item imagename="AVI.png" itemname="AVI" relevantfile="AVI Video.xml"/></default>)";
    file.write(old);
    GobelItemChunk chunk;
    // At 4096 characters the new document cannot fit under the 1024-byte limit set below, so the
    // save has to fail while writing.
    chunk.itemname = QString(4096, QLatin1Char('x'));

    // Writing past the file size limit raises SIGXFSZ, which ends the process by default; when it
    // is ignored, the write returns an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, since an ordinary process may raise that again up to the
    // unchanged hard limit.
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = chunk.saveDefaultXML();
    // Restored before any check, because the limit holds for the whole process and would also hit
    // the restoring of the document.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(ok);
    EXPECT_EQ(file.read(), old);
}

} // namespace

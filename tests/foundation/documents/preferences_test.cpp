/*
 * Checks how the static preference values are filled from the XML document at documentPath() and
 * written back to it. A test puts raw bytes at that path, calls Init() or SavePreferences(), then
 * compares the statics or the bytes read back. The statics outlive a single test, so the fixture
 * resets them and removes the document before each one. Loading fills both the User and the
 * Default values, while saving touches only what stands under User.
 */
#include "foundation/documents/preferences.h"
#include "foundation/documents/xml_document.h"

#include "support/messages.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// WriteOnly truncates, so nothing of an earlier document remains. The bytes are flushed when the
// local QFile is destroyed, which happens before the caller goes on to Init().
void put(const QByteArray& bytes)
{
    QFile file(Preferences::documentPath());
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// A document that cannot be opened reads as empty bytes, so the comparison in the calling test is
// what fails.
QByteArray document()
{
    QFile file(Preferences::documentPath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Each test starts from the factory values of the program.
struct PreferencesTest : testing::Test
{
    // The s_ and def_ values of the update time differ on purpose, 1 against 7, so a test can tell
    // which of the two a load has changed.
    void SetUp() override
    {
        QFile::remove(Preferences::documentPath());
        Preferences::s_DownloadPath = Preferences::s_ConvertPath = Preferences::s_SanpshotPath =
            QString();
        Preferences::s_MaxtaskNumber = 5;
        Preferences::s_updataTime = 1;
        Preferences::s_showDeleteWindow = Preferences::s_showCloseTipWindow =
            Preferences::s_showSucessWindow = Preferences::s_closeToTray = true;
        Preferences::s_imageFormat = QStringLiteral("jpg");
        Preferences::def_SanpshotPath = QString();
        Preferences::def_imageFormat = QStringLiteral("jpg");
        Preferences::def_updataTime = 7;
    }
};

TEST_F(PreferencesTest, WithoutADocumentTheInitialValuesStay)
{
    EXPECT_NE(Preferences::Instance(), nullptr);
    EXPECT_EQ(Preferences::Instance(), Preferences::Instance());
    Preferences::Init();
    EXPECT_EQ(Preferences::s_MaxtaskNumber, 5);
    EXPECT_EQ(Preferences::s_updataTime, 1);
    EXPECT_EQ(Preferences::def_updataTime, 7);
    EXPECT_TRUE(Preferences::s_showDeleteWindow && Preferences::s_closeToTray);
    EXPECT_EQ(Preferences::s_imageFormat, QStringLiteral("jpg"));
    EXPECT_TRUE(Preferences::s_ConvertPath.isEmpty());
    // A result of 0 does not prove that a document was written: it comes back here too, where
    // there is none.
    EXPECT_EQ(Preferences::SavePreferences(), 0);
    EXPECT_FALSE(QFile::exists(Preferences::documentPath())) << "saving makes no document";
}

TEST_F(PreferencesTest, ReadsBothSectionsEachIntoItsOwnValues)
{
    // MaxTasks stands in two User sections and once in Default between them. The result must be 4
    // from the later User section, neither the 3 before it nor the 8 of Default.
    put("<Preferences>"
        "<User><MaxTasks>3</MaxTasks><ShowDeleteAgain>True</ShowDeleteAgain>"
        "<ShowCloseAgain>1</ShowCloseAgain><CloseToTray>true</CloseToTray>"
        "<Updata>x</Updata><SanpShotPath>/home/me/Pictures</SanpShotPath><Other>9</Other></User>"
        "<Default><SanpShotPath>/snaps</SanpShotPath><SanpShotFormat>png</SanpShotFormat>"
        "<MaxTasks>8</MaxTasks></Default>"
        "<User><MaxTasks>4</MaxTasks></User>"
        "</Preferences>");
    Preferences::Init();
    EXPECT_EQ(Preferences::s_MaxtaskNumber, 4) << "the last value counts";
    EXPECT_FALSE(Preferences::s_showDeleteWindow) << "only \"true\" is true";
    EXPECT_FALSE(Preferences::s_showCloseTipWindow);
    EXPECT_TRUE(Preferences::s_closeToTray);
    // Text that is no number replaces the 1 from SetUp() with 0 instead of keeping it.
    EXPECT_EQ(Preferences::s_updataTime, 0) << "not a number";
    EXPECT_EQ(Preferences::s_SanpshotPath, QStringLiteral("/home/me/Pictures"));
    EXPECT_EQ(Preferences::s_imageFormat, QStringLiteral("jpg")) << "Default changes no User value";
    EXPECT_EQ(Preferences::def_SanpshotPath, QStringLiteral("/snaps"));
    EXPECT_EQ(Preferences::def_imageFormat, QStringLiteral("png"));
}

TEST_F(PreferencesTest, AnEmptyDocumentIsReportedAndLeftAlone)
{
    // Capturing starts before Init(), because the two reports counted below come from the load and
    // the save together.
    ombrix::test::CapturedMessages messages(QStringLiteral("ombrix.documents"));
    put("<Preferences/>");
    Preferences::Init();
    EXPECT_EQ(Preferences::SavePreferences(), 0);
    EXPECT_EQ(messages.count(QStringLiteral("XML_________error!")), 2);
    // Even a plain reserialisation would show here, since a saved document ends with a line break.
    EXPECT_EQ(document(), QByteArray("<Preferences/>"));
}

TEST_F(PreferencesTest, SavingRewritesTheUserValuesOnly)
{
    put("<?xml version=\"1.0\"?><Preferences><User><DownloadPath>/old</DownloadPath>"
        "<ConvertPath/><MaxTasks>5</MaxTasks><CloseToTray>true</CloseToTray></User>"
        "<Default><DownloadPath>/factory</DownloadPath></Default></Preferences>");
    // The values are set without calling Init(), so the save has to take them from memory and not
    // from the old text in the document.
    Preferences::s_DownloadPath = QStringLiteral("/home/me/Downloads");
    Preferences::s_ConvertPath = QStringLiteral("/home/me/Converted");
    Preferences::s_MaxtaskNumber = 2;
    Preferences::s_closeToTray = false;
    EXPECT_EQ(Preferences::SavePreferences(), 0);
    // The empty ConvertPath element receives text, yet User gains no elements for the values it
    // did not list, such as the image format.
    EXPECT_EQ(document(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<Preferences>\n"
                                     "    <User>\n"
                                     "        <DownloadPath>/home/me/Downloads</DownloadPath>\n"
                                     "        <ConvertPath>/home/me/Converted</ConvertPath>\n"
                                     "        <MaxTasks>2</MaxTasks>\n"
                                     "        <CloseToTray>false</CloseToTray>\n"
                                     "    </User>\n"
                                     "    <Default>\n"
                                     "        <DownloadPath>/factory</DownloadPath>\n"
                                     "    </Default>\n"
                                     "</Preferences>\n"));
}

TEST_F(PreferencesTest, ADocumentWithoutUserIsOnlyReserialised)
{
    put("<Preferences><Default><MaxTasks>5</MaxTasks></Default></Preferences>");
    // The 9 must neither replace the 5 under Default nor bring a User section into being; only the
    // layout of the document changes.
    Preferences::s_MaxtaskNumber = 9;
    Preferences::SavePreferences();
    EXPECT_EQ(document(),
              QByteArray("<Preferences>\n    <Default>\n        <MaxTasks>5</MaxTasks>\n"
                         "    </Default>\n</Preferences>\n"));
}

} // namespace

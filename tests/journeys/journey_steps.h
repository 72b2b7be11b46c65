// The steps that several journeys share, at the places where a user finds them in
// the main window (which has a fixed size).
#pragma once

#include "journeys/app_driver.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace ombrix::journeys {

namespace place {
inline const QPoint kLibraryPage(70, 102);
inline const QPoint kDownloadPage(212, 102);
inline const QPoint kConvertPage(352, 102);
inline const QPoint kDvdPage(492, 102);
inline const QPoint kTransferPage(636, 102);

inline const QPoint kAddFile(66, 147);
inline const QPoint kAddURL(73, 148);
inline const QPoint kStartAll(811, 148);
inline const QPoint kFinishedList(66, 221);
inline const QPoint kFirstFinishedConvert(879, 216);
inline const QPoint kFirstConvertRow(560, 215);
inline const QPoint kTransferTo(687, 246);
inline const QPoint kEdit(688, 214);
inline const QPoint kConvert(866, 457);

inline const QPoint kScanFolder(235, 148);
inline const QPoint kLibrarySearch(900, 149);
inline const QPoint kLibraryMusic(60, 223);
inline const QPoint kLibraryComputer(60, 259);
inline const QPoint kFirstTile(247, 256);
// Inside the picture of the first two tiles of a Library view.
inline const QRect kFirstTilePicture(200, 200, 95, 110);
inline const QRect kSecondTilePicture(342, 200, 95, 110);

inline const QPoint kFirstTransferRow(400, 220);
inline const QPoint kToDevice(866, 287);
inline const QPoint kToComputer(866, 410);
} // namespace place

// Switches to the page whose button is at `button`, clicking again while a modal box
// of the program swallows the click; true once that page's button shows it current.
bool openPage(AppDriver& app, QPoint button);
// Copies `clip` into the user's Videos folder as `name`; returns its path.
QString placeInVideos(const AppDriver& app, const QString& clip, const QString& name);
// The bytes of a file, empty when it cannot be read.
QByteArray contents(const QString& path);
// Add File on the Convert page, with the path typed into the file dialog; true once
// the row is there.
bool addFile(AppDriver& app, const QString& path);
// True when the first conversion row shows its finished mark.
bool firstRowFinished(const QImage& window);
// Clicks the one button of a box named `title`, once it is there.
bool dismissBox(AppDriver& app, const QString& title);
// The number of pixels that differ between two pictures of one size.
int changedPixels(const QImage& before, const QImage& after);

} // namespace ombrix::journeys

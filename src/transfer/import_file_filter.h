// The file dialog filter of the media files that the application takes in.
#pragma once

#include <QString>

QString supportedMediaFilter();

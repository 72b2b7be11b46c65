// The edit dialog's panels.
#pragma once

enum QEditType {
    EditType_Trim = 1,
    EditType_Crop = 2,
    EditType_Watermark = 4,
    EditType_Subtitle = 5
};

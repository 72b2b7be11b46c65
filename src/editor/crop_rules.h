// The crop panel's rules on a crop record: quarter turns and mirroring, the "Keep
// Original" size in frame pixels, and the aspect that each ratio type stores.
#pragma once

#include "edits/crop_settings.h"

namespace editor {

void rotateLeft(CropSettings& crop);
void rotateRight(CropSettings& crop);
void flipHorizontal(CropSettings& crop);
// A half turn and a mirror.
void flipVertical(CropSettings& crop);

// The side of the crop in frame pixels: `fraction` of `side`, rounded through 16.16
// fixed point and made even, never more than the side.
int cropSidePixels(int side, double fraction);

// Stores `type` with the aspect it implies for a frame of `frameWidth` x `frameHeight`
// and a source picture of `sourceWidth` x `sourceHeight`. An unknown type is 0.
void storeRatioType(CropSettings& crop, int type, int frameWidth, int frameHeight, int sourceWidth,
                    int sourceHeight);

} // namespace editor

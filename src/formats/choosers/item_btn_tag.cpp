/*
 * Maps a chooser tag to its name by table position, giving a null string for TagSearch and
 * out-of-range values.
 */
#include "formats/choosers/item_btn_tag.h"

QString categoryName(ItemBtnTag tag)
{
    static const char* const names[] = {
        "Video", "Audio",    "HD",    "Web",    "Apple",   "Archos", "BlackBerry", "Game",    "HTC",
        "LG",    "Motorola", "Nokia", "Others", "Samsung", "Sony",   "TV",         "Favorite"};
    return tag >= TagVideo && tag <= TagFavorite ? QString::fromLatin1(names[tag]) : QString();
}

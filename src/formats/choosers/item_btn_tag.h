// The categories of the device-format chooser, which are also the indices of its pages.
#pragma once

#include <QMetaType>
#include <QString>

enum ItemBtnTag {
    TagVideo = 0,
    TagAudio,
    TagHD,
    TagWeb,
    TagApple,
    TagArchos,
    TagBlackBerry,
    TagGame,
    TagHTC,
    TagLG,
    TagMotorola,
    TagNokia,
    TagOthers,
    TagSamsung,
    TagSony,
    TagTV,
    TagFavorite,
    TagSearch,
};

constexpr int kCategoryPages = TagTV + 1; // the pages filled from a category element
constexpr int kChooserPages = TagSearch + 1;

// The catalogue element of a category page 0 to 16, also its page's name.
QString categoryName(ItemBtnTag tag);

inline bool isFormatCategory(ItemBtnTag tag)
{
    return tag <= TagWeb;
}

Q_DECLARE_METATYPE(ItemBtnTag)

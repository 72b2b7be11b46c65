// Paints one row of the disc's video list: the title number, the file name and the
// length, on the product's row look.
#pragma once

#include <QStyledItemDelegate>

namespace nebrisk {

class VideoRowDelegate : public QStyledItemDelegate
{
public:
    enum Role { NumberRole = Qt::UserRole + 1, DurationRole };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace nebrisk

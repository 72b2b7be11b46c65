// A wrapping layout: its items go left to right in rows, and the height it needs
// follows from the width it gets. It can also lay them out from the last to the first,
// so that the newest item comes first.
#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

struct FlowItem;

class FlowLayout : public QLayout
{
public:
    // Negative spacings take the style's layout spacings.
    FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    void setReverseWidget(bool reverse) { m_reverse = reverse; }

    void addItem(QLayoutItem* item) override;
    int count() const override { return m_items.size(); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

    // Lays the items out in `rect`, or with `measureOnly` only measures; the height used.
    int doLayout(const QRect& rect, bool measureOnly) const;

private:
    int smartSpacing(QStyle::PixelMetric metric) const;
    FlowItem flowItem(QLayoutItem* item) const;

    QList<QLayoutItem*> m_items;
    int m_hSpacing;
    int m_vSpacing;
    bool m_reverse = false;
};

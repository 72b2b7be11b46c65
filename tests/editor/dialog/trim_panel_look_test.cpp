/*
 * Shows the real dialog and counts bright pixels at the right end of its two time fields, so
 * styling that hides their arrows fails the test.
 */
#include "editor/trim_operate_dlg.h"

#include <QImage>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Pixels of the field's arrow strip that stand out from the dark field.
int arrowPixels(QTimeEdit* field)
{
    const QImage shot = field->grab().toImage();
    const int background = qGray(shot.pixel(4, shot.height() / 2));
    int light = 0;
    for (int y = 2; y < shot.height() - 2; ++y) {
        // A field 100 pixels wide is scanned over columns 84 to 97; the outermost two columns and
        // rows stay out, so a light border isn't counted.
        for (int x = shot.width() - 16; x < shot.width() - 2; ++x)
            light += qGray(shot.pixel(x, y)) > background + 70;
    }
    return light;
}

TEST(TrimPanelLook, TheTimeFieldsShowTheirArrows)
{
    QTrimOperatedlgDlg panel;
    panel.show();
    for (QTimeEdit* field : {panel.m_teStartTime, panel.m_teEndTime}) {
        field->setEnabled(true);
        EXPECT_GE(arrowPixels(field), 6) << field->objectName().toStdString();
    }
}

} // namespace

/*
 * Raises a flag around the base step that stepping() reports.
 */
#include "editor/trim_time_edit.h"

TrimTimeEdit::TrimTimeEdit(QWidget* parent)
    : QTimeEdit(parent)
{}

void TrimTimeEdit::stepBy(int steps)
{
    m_stepping = true;
    QTimeEdit::stepBy(steps);
    m_stepping = false;
}

// Shows a widget to assistive tools as a table whose rows and cells are those of a model.
#pragma once

#include <QPoint>
#include <Qt>

class QAbstractItemModel;
class QWidget;

namespace AccessibleTable {

// Where a cell lies in the widget (a QRect in its pixels), so tools can point at it.
inline constexpr int CellRectRole = Qt::UserRole + 1;

// From now on tools see widget as a table of model's items: each cell named by its display
// text, rows and columns described by the header data. Changes of the model are announced.
// The model must outlive the widget's interface or be deleted with the widget.
void show(QWidget* widget, QAbstractItemModel* model);

// The cell the keyboard is on, row and column from 0: tools hear the focus move to it (while
// the widget has the focus) and read its row's header with it. -1 for none.
void setCurrentCell(QWidget* widget, int row, int column);
// The current cell as (column, row); (-1, -1) for none.
QPoint currentCell(const QWidget* widget);

} // namespace AccessibleTable

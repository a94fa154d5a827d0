// Shows a widget to assistive tools as a table whose rows and cells are those of a model.
#include "accessibletable.h"

#include <QAbstractItemModel>
#include <QAccessibleTableInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "accessiblefactory.h"

namespace {

// Presents a widget as an accessible table whose content comes from a Qt item model. show()
// registers a maker with AccessibleFactory; the table it makes creates cells on demand, registers
// them with Qt's cache and keeps only their ids. Cells and headers read the model at each call,
// while model signals run announce(), through which the table drops cells that no longer exist.
// The current cell lives in a dynamic property of the widget, written by setCurrentCell() and read
// by the cells for their focused state, so it outlasts any one interface.
constexpr const char* CurrentCellProperty = "quorvaneCurrentCell";

// Packs the column in x and the row in y. A null view or an unset property gives (-1, -1), which
// matches no cell.
QPoint current(const QWidget* view)
{
    const QVariant at = view ? view->property(CurrentCellProperty) : QVariant();
    return at.isValid() ? at.toPoint() : QPoint(-1, -1);
}

// What a row header and a cell share: a leaf with no object of its own inside the view, whose
// model it reads live so it never holds an outdated text.
class ModelLeafAccessible : public QAccessibleInterface {
public:
    ModelLeafAccessible(QWidget* view, QAbstractItemModel* model, int row)
        : view_(view), model_(model), row_(row)
    {
    }
    // Both pointers turn null when their object is destroyed, so a leaf that a tool still holds
    // becomes invalid rather than reaching freed memory. The row can also run out: row 4 is
    // invalid once the model has 4 rows.
    bool isValid() const override { return view_ && model_ && row_ < model_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        // Looked up at each call rather than stored, because the factory can drop the view's
        // interface and make another.
        return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

protected:
    QPointer<QWidget> view_;
    QPointer<QAbstractItemModel> model_;
    int row_;
};

// A row's header, "Riga 2", read with the cells of its row.
class RowHeaderAccessible : public ModelLeafAccessible {
public:
    using ModelLeafAccessible::ModelLeafAccessible;
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return model_->headerData(row_, Qt::Vertical).toString();
    }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::RowHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
};

// One cell: a live view of (row, column).
class CellAccessible : public ModelLeafAccessible, public QAccessibleTableCellInterface {
public:
    CellAccessible(QWidget* view, QAbstractItemModel* model, int row, int column)
        : ModelLeafAccessible(view, model, row), column_(column)
    {
    }
    ~CellAccessible() override
    {
        // The header has no QObject whose destruction would clear it from Qt's cache, so the cell
        // that registered it must delete it by id. Zero means no header was ever asked for.
        if (header_)
            QAccessible::deleteAccessibleInterface(header_);
    }

    bool isValid() const override
    {
        return ModelLeafAccessible::isValid() && column_ < model_->columnCount();
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return model_->data(model_->index(row_, column_)).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local
            = model_->data(model_->index(row_, column_), AccessibleTable::CellRectRole).toRect();
        // A model that gives no rectangle for the cell yields an invalid one, and the whole widget
        // stands in. With the widget's corner at (100, 200) on the screen, a local rectangle at
        // (10, 20) sized 30 by 15 is reported at (110, 220) with the same size.
        const QRect inView = local.isValid() ? local : view_->rect();
        return {view_->mapToGlobal(inView.topLeft()), inView.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !view_ || !view_->isVisible();
        state.focusable = view_ && view_->focusPolicy() != Qt::NoFocus;
        // Focused needs both the keyboard focus on the widget and a match with the stored cell, so
        // at most one position in the table reports it.
        state.focused = view_ && view_->hasFocus() && current(view_) == QPoint(column_, row_);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        if (!isValid())
            return {};
        // Made at the first request and reused afterwards, so tools get the same header object
        // each time. Qt's cache holds it under the id.
        if (!header_)
            header_ = QAccessible::registerAccessibleInterface(
                new RowHeaderAccessible(view_, model_, row_));
        return {QAccessible::accessibleInterface(header_)};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    int column_;
    mutable QAccessible::Id header_ = 0;
};

// Serves the same cells both as a flat child list and as a grid. Children are numbered row by row,
// and child(), indexOfChild(), the keys of cells_ and the focus event in setCurrentCell() must all
// keep to that numbering.
class ModelTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    ModelTableAccessible(QWidget* widget, QAbstractItemModel* model)
        : QAccessibleWidget(widget, QAccessible::Table), model_(model)
    {
    }
    ~ModelTableAccessible() override
    {
        // Cells have no QObject either, so nothing else would remove them from the cache. Each
        // cell's destructor then drops its own header.
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int columns = columnCount();
        if (index < 0 || columns == 0 || index >= childCount())
            return nullptr;
        // With 3 columns, index 7 is row 2 (7 / 3), column 1 (7 % 3). The check above returns
        // before this division when there are no columns.
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || child->role() != QAccessible::Cell || child->parent() != this)
            return -1;
        // tableCellInterface() is not a const method, hence the cast; the cell itself is not
        // changed.
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Tests cells row by row in screen coordinates and returns the first hit, creating cells
        // as it goes. A cell without a rectangle of its own covers the whole widget, so it can
        // match ahead of later ones.
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* cell = child(i); cell && cell->rect().contains(x, y))
                return cell;
        return nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (!model_ || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
            return nullptr;
        const int key = row * columnCount() + column;
        // A missing key gives 0, which stands for a cell not made yet. Found ids lead back to the
        // same interface, so repeated queries do not pile up cells.
        if (const QAccessible::Id id = cells_.value(key))
            return QAccessible::accessibleInterface(id);
        auto* cell = new CellAccessible(widget(), model_, row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int columnCount() const override { return model_ ? model_->columnCount() : 0; }
    int rowCount() const override { return model_ ? model_->rowCount() : 0; }
    QString columnDescription(int column) const override
    {
        return model_ ? model_->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int row) const override
    {
        return model_ ? model_->headerData(row, Qt::Vertical).toString() : QString();
    }

    // Nothing in it can be selected: it is a record to read.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        // Cells read the model live; the ones past the end are dropped.
        for (auto it = cells_.begin(); it != cells_.end();) {
            QAccessibleInterface* cell = QAccessible::accessibleInterface(it.value());
            // The lookup can give null for an id that is no longer cached; such entries go as
            // well. If a model with 2 columns shrinks from 5 rows to 3, the cells under keys 6 to
            // 9 are dropped.
            if (!cell || !cell->isValid()) {
                QAccessible::deleteAccessibleInterface(it.value());
                it = cells_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    // Becomes null when the model is destroyed; the counts then fall to 0 and no cell is handed
    // out.
    QPointer<QAbstractItemModel> model_;
    // Mutable because the const query methods fill it. Holds only cells that were asked for.
    mutable QHash<int, QAccessible::Id> cells_; // row * columns + column
};

// The reset goes first because Qt passes it to the table's modelChange(), which drops stale cells
// before tools hear that the children changed and ask for them again.
void announce(QWidget* widget)
{
    QAccessibleTableModelChangeEvent change(widget, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&change);
    QAccessibleEvent reorder(widget, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

} // namespace

namespace AccessibleTable {

void setCurrentCell(QWidget* widget, int row, int column)
{
    // Stored before any event goes out, so a tool that reacts by reading the cell's state finds it
    // focused. It is also stored when the checks below stop the event, as with -1 for none.
    widget->setProperty(CurrentCellProperty, QPoint(column, row));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(widget);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!cells || !widget->hasFocus() || row < 0 || column < 0 || row >= cells->rowCount()
        || column >= cells->columnCount())
        return;
    // The focus moves within the table to the cell, as in a table view.
    QAccessibleEvent focus(widget, QAccessible::Focus);
    // The event names the cell by its child number: row 2, column 1 of 3 columns gives 7, which
    // child() turns back into that cell.
    focus.setChild(row * cells->columnCount() + column);
    QAccessible::updateAccessibility(&focus);
}

QPoint currentCell(const QWidget* widget)
{
    return current(widget);
}

void show(QWidget* widget, QAbstractItemModel* model)
{
    // The maker can run long after this call, whenever an interface is needed, so it holds a
    // guarded pointer; a destroyed model then gives an empty table.
    QPointer<QAbstractItemModel> guarded(model);
    AccessibleFactory::setMaker(widget, [guarded](QObject* object) -> QAccessibleInterface* {
        return new ModelTableAccessible(static_cast<QWidget*>(object), guarded);
    });
    const auto changed = [widget] { announce(widget); };
    // Passing widget as the context ends these connections when it is destroyed, so announce() is
    // never called with a dangling pointer.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, widget, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, widget, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, widget, changed);
    QObject::connect(model, &QAbstractItemModel::dataChanged, widget, changed);
}

} // namespace AccessibleTable

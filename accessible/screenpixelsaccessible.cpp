// One accessible interface as tools see it on a scaled display: the same node, its places in
// the screen's own pixels, so that pointing at what is drawn finds it.
#include "screenpixelsaccessible.h"

#include <QHash>

#include "screenpixels.h"

namespace {

// Wrappers of the nodes that have no object of their own, by the id of the node they show.
QHash<QAccessible::Id, QAccessible::Id>& cellWrappers()
{
    // Holds ids, not pointers, so a wrapper that has gone shows up as a failed cache lookup and
    // not as a dangling pointer.
    static QHash<QAccessible::Id, QAccessible::Id> wrappers;
    return wrappers;
}

QList<QAccessibleInterface*> allShown(const QList<QAccessibleInterface*>& nodes)
{
    QList<QAccessibleInterface*> shown;
    shown.reserve(nodes.size());
    // Order and length stay as given, and a null entry stays null.
    for (QAccessibleInterface* node : nodes)
        shown.append(ScreenPixelsAccessible::shown(node));
    return shown;
}

} // namespace

// The inner interface must already be registered under rawId, because the destructor deletes it by
// that id.
ScreenPixelsAccessible::ScreenPixelsAccessible(QAccessibleInterface* inner, QAccessible::Id rawId)
    : owned_(inner), innerId_(rawId)
{
}

// Leaves owned_ null, which marks the node as not owned: inner() then looks it up by id on each
// call, and the destructor leaves it alone.
ScreenPixelsAccessible::ScreenPixelsAccessible(QAccessible::Id innerId) : innerId_(innerId) { }

ScreenPixelsAccessible::~ScreenPixelsAccessible()
{
    // An owned inner interface is deleted through the cache, which also forgets its id. For a cell
    // only the table entry goes, as the cell itself belongs to others.
    if (owned_)
        QAccessible::deleteAccessibleInterface(innerId_);
    else
        cellWrappers().remove(innerId_);
}

QAccessibleInterface* ScreenPixelsAccessible::shown(QAccessibleInterface* node)
{
    // Null and nodes already wrapped pass through, so no wrapper is ever put around another and
    // callers may hand in a null child or parent unchecked.
    if (!node || dynamic_cast<ScreenPixelsAccessible*>(node))
        return node;
    // A node of an object: the one the cache holds for it, which the factory made a wrapper.
    if (QObject* object = node->object())
        return QAccessible::queryAccessibleInterface(object);
    // uniqueId() registers the node if the cache does not know it yet, and from then on the id is
    // the wrapper's only hold on it.
    const QAccessible::Id innerId = QAccessible::uniqueId(node);
    // An entry counts only while the cache still has an interface under the wrapper's id.
    // Otherwise a new wrapper is made below and its id overwrites the old entry.
    if (const auto known = cellWrappers().constFind(innerId); known != cellWrappers().cend())
        if (QAccessibleInterface* wrapper = QAccessible::accessibleInterface(*known))
            return wrapper;
    auto* wrapper = new ScreenPixelsAccessible(innerId);
    // Registering hands the wrapper to the cache, which then owns it and deletes it.
    cellWrappers().insert(innerId, QAccessible::registerAccessibleInterface(wrapper));
    return wrapper;
}

QAccessibleInterface* ScreenPixelsAccessible::unwrapped(const QAccessibleInterface* node)
{
    // The result can be null here, when the wrapped cell has left the cache.
    if (const auto* wrapper = dynamic_cast<const ScreenPixelsAccessible*>(node))
        return wrapper->inner();
    return const_cast<QAccessibleInterface*>(node); // NOLINT(cppcoreguidelines-pro-type-const-cast)
}

QAccessibleInterface* ScreenPixelsAccessible::inner() const
{
    // For a cell the answer may turn null between two calls, so methods fetch it once into a local
    // and do not keep it.
    return owned_ ? owned_ : QAccessible::accessibleInterface(innerId_);
}

// Null when the node is gone or has no text. The text methods use the result unchecked and so
// count on the condition interface_cast() tests before it hands them out; innerTable() and
// innerCell() work by the same rule.
QAccessibleTextInterface* ScreenPixelsAccessible::innerText() const
{
    QAccessibleInterface* node = inner();
    return node ? node->textInterface() : nullptr;
}

QAccessibleTableInterface* ScreenPixelsAccessible::innerTable() const
{
    QAccessibleInterface* node = inner();
    return node ? node->tableInterface() : nullptr;
}

QAccessibleTableCellInterface* ScreenPixelsAccessible::innerCell() const
{
    QAccessibleInterface* node = inner();
    return node ? node->tableCellInterface() : nullptr;
}

const QScreen* ScreenPixelsAccessible::screen() const
{
    QAccessibleInterface* node = inner();
    // Chosen for the whole node, by its window first and its centre second, so each character of a
    // text is turned by the same factor and corner. The inner node must exist.
    return ScreenPixels::screenFor(node->window(), node->rect().center());
}

bool ScreenPixelsAccessible::isValid() const
{
    QAccessibleInterface* node = inner();
    // A cell that has left the cache makes its wrapper invalid, without the wrapper being told.
    return node && node->isValid();
}

QObject* ScreenPixelsAccessible::object() const
{
    QAccessibleInterface* node = inner();
    // Giving the inner node's object lets shown() and other lookups by object reach the cached
    // interface for it.
    return node ? node->object() : nullptr;
}

QWindow* ScreenPixelsAccessible::window() const
{
    QAccessibleInterface* node = inner();
    return node ? node->window() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
ScreenPixelsAccessible::relations(QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related;
    if (QAccessibleInterface* node = inner())
        for (const auto& [other, relation] : node->relations(match))
            related.append({shown(other), relation});
    return related;
}

QAccessibleInterface* ScreenPixelsAccessible::focusChild() const
{
    QAccessibleInterface* node = inner();
    return node ? shown(node->focusChild()) : nullptr;
}

QAccessibleInterface* ScreenPixelsAccessible::childAt(int x, int y) const
{
    // Every child's place is in screen pixels now, so the point is tested against those, the
    // topmost (last) child first; a hidden child or a separator is never what lies there.
    for (int i = childCount() - 1; i >= 0; --i) {
        // child() gives wrapped nodes, so with factor 2 and the screen's corner at 0,0 a child at
        // 10,10 sized 20 by 20 reports 20,20 sized 40 by 40, and the point 50,50 finds it.
        QAccessibleInterface* candidate = child(i);
        // State is asked only after isValid(), and a skipped child lets the search go on to those
        // beneath it.
        if (!candidate || !candidate->isValid() || candidate->state().invisible
            || candidate->role() == QAccessible::Separator)
            continue;
        // The search stops at direct children; going deeper is up to the caller, by asking the
        // child found.
        if (candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessibleInterface* ScreenPixelsAccessible::parent() const
{
    QAccessibleInterface* node = inner();
    return node ? shown(node->parent()) : nullptr;
}

QAccessibleInterface* ScreenPixelsAccessible::child(int index) const
{
    QAccessibleInterface* node = inner();
    return node ? shown(node->child(index)) : nullptr;
}

int ScreenPixelsAccessible::childCount() const
{
    QAccessibleInterface* node = inner();
    return node ? node->childCount() : 0;
}

int ScreenPixelsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    QAccessibleInterface* node = inner();
    // Tools hold the wrapper, but the inner node knows only its own children, so the wrapper has
    // to come off before the two are compared.
    return node ? node->indexOfChild(unwrapped(child)) : -1;
}

QString ScreenPixelsAccessible::text(QAccessible::Text t) const
{
    QAccessibleInterface* node = inner();
    return node ? node->text(t) : QString();
}

void ScreenPixelsAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (QAccessibleInterface* node = inner())
        node->setText(t, text);
}

QRect ScreenPixelsAccessible::rect() const
{
    QAccessibleInterface* node = inner();
    if (!node)
        return {};
    // The screen is picked from the unturned rectangle, since its centre is looked up in Qt's
    // desktop pixels. At factor 1.5 from corner 0, x 10 with width 31 becomes 15 with width 47:
    // the right edge 41 rounds to 62, just where a neighbour starting at 41 begins.
    const QRect logical = node->rect();
    return ScreenPixels::toScreen(logical,
                                  ScreenPixels::screenFor(node->window(), logical.center()));
}

QAccessible::Role ScreenPixelsAccessible::role() const
{
    QAccessibleInterface* node = inner();
    return node ? node->role() : QAccessible::NoRole;
}

QAccessible::State ScreenPixelsAccessible::state() const
{
    QAccessibleInterface* node = inner();
    return node ? node->state() : QAccessible::State();
}

QColor ScreenPixelsAccessible::foregroundColor() const
{
    QAccessibleInterface* node = inner();
    return node ? node->foregroundColor() : QColor();
}

QColor ScreenPixelsAccessible::backgroundColor() const
{
    QAccessibleInterface* node = inner();
    return node ? node->backgroundColor() : QColor();
}

void* ScreenPixelsAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // All of the wrapper's extra interfaces are reached through here, so a node that is gone
    // offers none.
    QAccessibleInterface* node = inner();
    if (!node)
        return nullptr;
    // The kinds that hand out places or nodes answer here; the others (actions, values,
    // editing) are the inner interface's own.
    switch (type) {
    // The cast to the exact base matters: the result travels as void*, and each base of this class
    // lies at its own address. The wrapper claims the kind only if the inner node has it.
    case QAccessible::TextInterface:
        return node->textInterface() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::TableInterface:
        return node->tableInterface() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    case QAccessible::TableCellInterface:
        return node->tableCellInterface() ? static_cast<QAccessibleTableCellInterface*>(this)
                                          : nullptr;
    // The pointer returned belongs to the inner interface, so calls made through it do not pass
    // the wrapper again.
    default: return node->interface_cast(type);
    }
}

// Text

void ScreenPixelsAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    // Selections and cursor are counted in characters, not pixels, so offsets pass through
    // unturned in both directions.
    innerText()->selection(selectionIndex, startOffset, endOffset);
}

int ScreenPixelsAccessible::selectionCount() const
{
    return innerText()->selectionCount();
}

void ScreenPixelsAccessible::addSelection(int startOffset, int endOffset)
{
    innerText()->addSelection(startOffset, endOffset);
}

void ScreenPixelsAccessible::removeSelection(int selectionIndex)
{
    innerText()->removeSelection(selectionIndex);
}

void ScreenPixelsAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    innerText()->setSelection(selectionIndex, startOffset, endOffset);
}

int ScreenPixelsAccessible::cursorPosition() const
{
    return innerText()->cursorPosition();
}

void ScreenPixelsAccessible::setCursorPosition(int position)
{
    innerText()->setCursorPosition(position);
}

QString ScreenPixelsAccessible::text(int startOffset, int endOffset) const
{
    // This overload takes a range of the content, while text(QAccessible::Text) gives names and
    // descriptions; both must be overridden, as they come from different bases.
    return innerText()->text(startOffset, endOffset);
}

QString ScreenPixelsAccessible::textBeforeOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    // The inner text finds the boundary and writes the range it found through the two pointers, as
    // in the two methods that follow.
    return innerText()->textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString ScreenPixelsAccessible::textAfterOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    return innerText()->textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString ScreenPixelsAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return innerText()->textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int ScreenPixelsAccessible::characterCount() const
{
    return innerText()->characterCount();
}

QRect ScreenPixelsAccessible::characterRect(int offset) const
{
    // The inner rectangle is in Qt's desktop pixels and is turned with the node's screen; a null
    // rectangle comes back unchanged.
    return ScreenPixels::toScreen(innerText()->characterRect(offset), screen());
}

int ScreenPixelsAccessible::offsetAtPoint(const QPoint& point) const
{
    // The one text call that takes a place, so it is turned the other way. At factor 1.5 from
    // corner 0, x 61 gives 40.67 and is floored to 40, while 62 gives 41, matching the edges
    // rect() reports.
    return innerText()->offsetAtPoint(ScreenPixels::fromScreen(point, screen()));
}

void ScreenPixelsAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    innerText()->scrollToSubstring(startIndex, endIndex);
}

QString ScreenPixelsAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    return innerText()->attributes(offset, startOffset, endOffset);
}

// Table

QAccessibleInterface* ScreenPixelsAccessible::cellAt(int row, int column) const
{
    // The cell usually has no object, so it takes the id path in shown(), and asking twice for one
    // cell gives one wrapper. A null answer stays null.
    return shown(innerTable()->cellAt(row, column));
}

QAccessibleInterface* ScreenPixelsAccessible::caption() const
{
    return shown(innerTable()->caption());
}

QAccessibleInterface* ScreenPixelsAccessible::summary() const
{
    return shown(innerTable()->summary());
}

QString ScreenPixelsAccessible::columnDescription(int column) const
{
    return innerTable()->columnDescription(column);
}

QString ScreenPixelsAccessible::rowDescription(int row) const
{
    return innerTable()->rowDescription(row);
}

int ScreenPixelsAccessible::columnCount() const
{
    // Counts and indices are the same at any scale, so they come straight from the inner table.
    return innerTable()->columnCount();
}

int ScreenPixelsAccessible::rowCount() const
{
    return innerTable()->rowCount();
}

int ScreenPixelsAccessible::selectedCellCount() const
{
    return innerTable()->selectedCellCount();
}

int ScreenPixelsAccessible::selectedColumnCount() const
{
    return innerTable()->selectedColumnCount();
}

int ScreenPixelsAccessible::selectedRowCount() const
{
    return innerTable()->selectedRowCount();
}

QList<QAccessibleInterface*> ScreenPixelsAccessible::selectedCells() const
{
    // Wrapped through the same table as cellAt(), so a selected cell and the cell fetched by row
    // and column are one node to a tool.
    return allShown(innerTable()->selectedCells());
}

QList<int> ScreenPixelsAccessible::selectedColumns() const
{
    return innerTable()->selectedColumns();
}

QList<int> ScreenPixelsAccessible::selectedRows() const
{
    return innerTable()->selectedRows();
}

bool ScreenPixelsAccessible::isColumnSelected(int column) const
{
    return innerTable()->isColumnSelected(column);
}

bool ScreenPixelsAccessible::isRowSelected(int row) const
{
    return innerTable()->isRowSelected(row);
}

bool ScreenPixelsAccessible::selectRow(int row)
{
    // The inner table changes the selection and its answer is passed on, so a refusal reaches the
    // tool.
    return innerTable()->selectRow(row);
}

bool ScreenPixelsAccessible::selectColumn(int column)
{
    return innerTable()->selectColumn(column);
}

bool ScreenPixelsAccessible::unselectRow(int row)
{
    return innerTable()->unselectRow(row);
}

bool ScreenPixelsAccessible::unselectColumn(int column)
{
    return innerTable()->unselectColumn(column);
}

void ScreenPixelsAccessible::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // The wrapper keeps no rows or cells to update, so the event only has to reach the inner
    // table. Wrapped cells look their node up by id at each call and follow what the cache then
    // holds.
    innerTable()->modelChange(event);
}

// Table cell

bool ScreenPixelsAccessible::isSelected() const
{
    return innerCell()->isSelected();
}

QList<QAccessibleInterface*> ScreenPixelsAccessible::columnHeaderCells() const
{
    // Headers are nodes with places of their own, so they are wrapped like cells; unwrapped ones
    // would report Qt's pixels beside cells in screen pixels.
    return allShown(innerCell()->columnHeaderCells());
}

QList<QAccessibleInterface*> ScreenPixelsAccessible::rowHeaderCells() const
{
    return allShown(innerCell()->rowHeaderCells());
}

int ScreenPixelsAccessible::columnIndex() const
{
    // Row and column are asked anew each time, so a cell that moved reports its present place.
    return innerCell()->columnIndex();
}

int ScreenPixelsAccessible::rowIndex() const
{
    return innerCell()->rowIndex();
}

int ScreenPixelsAccessible::columnExtent() const
{
    return innerCell()->columnExtent();
}

int ScreenPixelsAccessible::rowExtent() const
{
    return innerCell()->rowExtent();
}

QAccessibleInterface* ScreenPixelsAccessible::table() const
{
    // Leads from a cell back to the table's wrapper and not to the inner table, so a tool moving
    // up from a cell stays in screen pixels.
    return shown(innerCell()->table());
}

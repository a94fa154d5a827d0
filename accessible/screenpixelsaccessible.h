// One accessible interface as tools see it on a scaled display: the same node, its places in
// the screen's own pixels, so that pointing at what is drawn finds it.
#pragma once

#include <QAccessibleInterface>

// Wraps any interface, the game's own or Qt's. Places it reports (its rectangle, a character's
// rectangle) are turned into screen pixels and points it is given are turned back; every node
// it hands on (parent, children, cells, relations) is shown wrapped too, and one it is given is
// unwrapped before it reaches the inner interface.
class ScreenPixelsAccessible : public QAccessibleInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleTableInterface,
                               public QAccessibleTableCellInterface {
public:
    // For an interface of an object that the accessibility cache keeps under rawId: the wrapper
    // takes its place for that object and drops it when the wrapper goes.
    ScreenPixelsAccessible(QAccessibleInterface* inner, QAccessible::Id rawId);
    ~ScreenPixelsAccessible() override;

    ScreenPixelsAccessible(const ScreenPixelsAccessible&) = delete;
    ScreenPixelsAccessible& operator=(const ScreenPixelsAccessible&) = delete;

    // How a node of any kind is handed on to tools: wrapped once, the same wrapper each time.
    static QAccessibleInterface* shown(QAccessibleInterface* node);
    // The interface a wrapper stands for, or the node itself when it is none.
    static QAccessibleInterface* unwrapped(const QAccessibleInterface* node);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QColor foregroundColor() const override;
    QColor backgroundColor() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Text: the same text, its character places in screen pixels.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Table: the same rows and columns, its cells wrapped.
    QAccessibleInterface* cellAt(int row, int column) const override;
    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // Table cell: the same place in the table, its headers and table wrapped.
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

private:
    // A node with no object of its own (a cell), known to the cache only by its id.
    explicit ScreenPixelsAccessible(QAccessible::Id innerId);

    QAccessibleInterface* inner() const;
    QAccessibleTextInterface* innerText() const;
    QAccessibleTableInterface* innerTable() const;
    QAccessibleTableCellInterface* innerCell() const;
    const class QScreen* screen() const;

    QAccessibleInterface* owned_ = nullptr; // the object's interface, dropped with the wrapper
    QAccessible::Id innerId_ = 0;
};

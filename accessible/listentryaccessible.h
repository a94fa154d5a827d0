// How assistive tools see a drop-down list that cannot be edited: Qt's own list, its current
// entry readable as text too.
#pragma once

#include "screenpixelsaccessible.h"

class QComboBox;

// A screen reader reads a list's value from its text or its selected entry; Qt's bridge serves
// neither for a list that a label names (the list's own name is then its current entry, which
// the label's name replaces), so the reader said only "combo box". As text the entry is read.
class ListEntryAccessible : public ScreenPixelsAccessible {
public:
    // From now on tools see the list so.
    static void install(QComboBox* list);

    ListEntryAccessible(QAccessibleInterface* inner, QAccessible::Id innerId);

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override;
    using ScreenPixelsAccessible::text;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QString entry() const;
};

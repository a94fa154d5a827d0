// How assistive tools see a drop-down list that cannot be edited: Qt's own list, its current
// entry readable as text too.
#include "listentryaccessible.h"

#include <QComboBox>

#include "accessiblefactory.h"

// Wraps a combo box's accessible interface so that its current entry can also be read as text.
// install() registers the wrapper for one list; the text methods then fetch the entry from the
// combo box at each call, and other interface requests go to ScreenPixelsAccessible.
void ListEntryAccessible::install(QComboBox* list)
{
    AccessibleFactory::setWrapper(list, [](QAccessibleInterface* inner, QAccessible::Id innerId) {
        // The cast makes the lambda's return type match Wrapper, a plain function pointer; for the
        // same reason the lambda can capture nothing.
        return static_cast<QAccessibleInterface*>(new ListEntryAccessible(inner, innerId));
    });
}

ListEntryAccessible::ListEntryAccessible(QAccessibleInterface* inner, QAccessible::Id innerId)
    : ScreenPixelsAccessible(inner, innerId)
{
}

QString ListEntryAccessible::entry() const
{
    const auto* list = qobject_cast<const QComboBox*>(object());
    // An object that is gone or is no combo box reads as empty text.
    return list ? list->currentText() : QString();
}

void* ListEntryAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return ScreenPixelsAccessible::interface_cast(type);
}

void ListEntryAccessible::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString ListEntryAccessible::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: for "Media", 1 to 3 gives "ed".
    return entry().mid(startOffset, endOffset - startOffset);
}

// This and the two methods below rely on Qt's default text splitting, which works through this
// class's own text() and characterCount().
QString ListEntryAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain text's own steps, not the inner's
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString ListEntryAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain text's own steps, not the inner's
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString ListEntryAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the plain text's own steps, not the inner's
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int ListEntryAccessible::characterCount() const
{
    return static_cast<int>(entry().size());
}

// Reports no formatting, with an empty range at the offset asked for.
QString ListEntryAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

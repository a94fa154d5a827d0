// Keyboard play on the board: where Tab, the arrows, the digits and the scrolling keys go.
#include "boardnavigator.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace {

// Locked slots and hidden palette cells take no focus, as they take no click.
bool takesFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible()
           && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

BoardNavigator::BoardNavigator(Board board, std::function<int()> selectedSlot,
                               std::function<void(int)> pickSymbol)
    : board(std::move(board)),
      selectedSlot(std::move(selectedSlot)),
      pickSymbol(std::move(pickSymbol))
{
    // Tab comes back to the cell of a group that had the focus last, however it got there.
    focusWatch
        = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
              const int which = groupOf(now);
              if (which >= 0)
                  lastFocus[which] = now;
          });
}

BoardNavigator::~BoardNavigator()
{
    QObject::disconnect(focusWatch);
}

QList<QWidget*> BoardNavigator::group(int which) const
{
    switch (which) {
    case PaletteGroup: return board.palette;
    case SlotGroup: return board.guess;
    case CheckGroup: return {board.check};
    case ScrollGroup: return {board.scroll};
    default: return {};
    }
}

int BoardNavigator::groupOf(const QWidget* widget) const
{
    for (int which = 0; which < GroupCount; ++which)
        if (widget && group(which).contains(widget))
            return which;
    return -1;
}

QWidget* BoardNavigator::entry(int which) const
{
    if (takesFocus(lastFocus[which]))
        return lastFocus[which];
    if (which == SlotGroup) {
        const int selected = selectedSlot();
        if (selected >= 0 && selected < board.guess.size() && takesFocus(board.guess[selected]))
            return board.guess[selected];
    }
    for (QWidget* widget : group(which))
        if (takesFocus(widget))
            return widget;
    return nullptr;
}

bool BoardNavigator::active() const
{
    return board.board->isEnabled();
}

bool BoardNavigator::tab(bool next)
{
    const int current = groupOf(board.board->window()->focusWidget());
    for (int step = 1; step <= GroupCount; ++step) {
        const int which = current < 0 ? (next ? step - 1 : GroupCount - step)
                                      : (current + (next ? step : GroupCount - step)) % GroupCount;
        if (QWidget* widget = entry(which)) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void BoardNavigator::moveWithin(int step)
{
    QWidget* from = board.board->window()->focusWidget();
    const int which = groupOf(from);
    if (which != PaletteGroup && which != SlotGroup)
        return;
    const QList<QWidget*> cells = group(which);
    for (int k = int(cells.indexOf(from)) + step; k >= 0 && k < cells.size(); k += step) {
        if (!takesFocus(cells[k]))
            continue;
        cells[k]->window()->setAttribute(Qt::WA_KeyboardFocusChange); // the frame shows there
        cells[k]->setFocus(Qt::OtherFocusReason);
        return;
    }
}

bool BoardNavigator::keyPress(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!active() || !plain) // between games the board takes no keys either
        return false;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        pickSymbol(key - Qt::Key_0); // the palette symbol of that index, while shown
        event->accept();
        return true;
    }
    QAbstractSlider::SliderAction scroll = QAbstractSlider::SliderNoAction;
    switch (key) {
    case Qt::Key_Left: moveWithin(-1); break;
    case Qt::Key_Right: moveWithin(1); break;
    case Qt::Key_Up: scroll = QAbstractSlider::SliderSingleStepSub; break;
    case Qt::Key_Down: scroll = QAbstractSlider::SliderSingleStepAdd; break;
    case Qt::Key_PageUp: scroll = QAbstractSlider::SliderPageStepSub; break;
    case Qt::Key_PageDown: scroll = QAbstractSlider::SliderPageStepAdd; break;
    case Qt::Key_Home: scroll = QAbstractSlider::SliderToMinimum; break;
    case Qt::Key_End: scroll = QAbstractSlider::SliderToMaximum; break;
    default: return false;
    }
    if (scroll != QAbstractSlider::SliderNoAction)
        board.scroll->triggerAction(scroll);
    event->accept();
    return true;
}

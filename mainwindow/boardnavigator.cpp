// Keyboard play on the board: where Tab, the arrows, the digits and the scrolling keys go.
#include "boardnavigator.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Locked slots and hidden palette cells take no focus, as they take no click.
bool takesFocus(const QWidget* widget)
{
    return widget && widget->isEnabled() && widget->isVisible()
           && (widget->focusPolicy() & Qt::TabFocus);
}

// Notes the kind of the last press the application received; it lets every event through.
class InputWatch : public QObject {
public:
    bool keys = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: keys = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: keys = false; break;
        default: break;
        }
        return false;
    }
};

} // namespace

BoardNavigator::BoardNavigator(Board board, Moves moves)
    : board(std::move(board)), moves(std::move(moves)), inputWatch(new InputWatch)
{
    // Tab comes back to the cell of a group that had the focus last, however it got there.
    focusWatch
        = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget* old, QWidget* now) {
              const int left = int(this->board.guess.indexOf(old));
              if (left >= 0 && old != now && this->moves.leaveSlot)
                  this->moves.leaveSlot(left);
              const int which = groupOf(now);
              if (which >= 0)
                  lastFocus[which] = now;
          });
    qApp->installEventFilter(inputWatch.get());
}

BoardNavigator::~BoardNavigator()
{
    QObject::disconnect(focusWatch);
}

bool BoardNavigator::keyboardInUse() const
{
    return static_cast<const InputWatch*>(inputWatch.get())->keys;
}

QList<QWidget*> BoardNavigator::group(int which) const
{
    switch (which) {
    case PaletteGroup: return board.palette;
    case SlotGroup: return board.guess;
    case CheckGroup: return {board.check};
    case HistoryGroup: return {board.history};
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
    // On the slots the focus goes where the next pick goes, wherever it was last.
    if (which == SlotGroup) {
        const int selected = moves.selectedSlot();
        if (selected >= 0 && selected < board.guess.size() && takesFocus(board.guess[selected]))
            return board.guess[selected];
    }
    if (takesFocus(lastFocus[which]))
        return lastFocus[which];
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
            const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
            if (which == SlotGroup)
                focusSlot(int(board.guess.indexOf(widget)), {}, reason);
            else
                widget->setFocus(reason);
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
    QList<int> passed; // locked slots on the way, told from left to right
    for (int k = int(cells.indexOf(from)) + step; k >= 0 && k < cells.size(); k += step) {
        if (!takesFocus(cells[k])) {
            if (which == SlotGroup && cells[k]->isVisible())
                passed << k;
            continue;
        }
        cells[k]->window()->setAttribute(Qt::WA_KeyboardFocusChange); // the frame shows there
        std::sort(passed.begin(), passed.end());
        if (which == SlotGroup)
            focusSlot(k, passed, Qt::OtherFocusReason);
        else
            cells[k]->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void BoardNavigator::focusSlot(int k, const QList<int>& passed, Qt::FocusReason reason)
{
    // Selected first, so the slot says so as the focus reaches it.
    if (moves.reachSlot)
        moves.reachSlot(k, passed);
    board.guess[k]->setFocus(reason);
}

bool BoardNavigator::keyPress(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!active() || !plain) // between games the board takes no keys either
        return false;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        moves.pickSymbol(key - Qt::Key_0); // the palette symbol of that index, while shown
        event->accept();
        return true;
    }
    // On the history table the arrows and Home and End go from cell to cell.
    if (board.history && board.history->hasFocus() && moves.historyKey && moves.historyKey(key)) {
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

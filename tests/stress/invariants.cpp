// What a player relies on, checked after every event: the record, the window and the board
// against the model the player keeps.
#include <QStyle>

#include "focusframe.h"
#include "randomplayer.h"

using LibQuorvane::Game;
using LibQuorvane::GameState;

namespace RandomPlay {

namespace {

// A cross runs corner to corner: its centre and corners are red.
bool showsCross(const QImage& look)
{
    // The width is tested first, so an empty image or one of another width is refused before a
    // pixel is read. The four corner points lie one pixel in from the edges.
    auto red = [&](int x, int y) { return rgb(look.pixel(x, y)) == rgb(Red); };
    return look.width() == 32 && red(16, 16) && red(1, 1) && red(30, 1) && red(1, 30)
           && red(30, 30);
}

} // namespace

// Compares the window with the snapshot in idle and returns the first difference as text, or an
// empty string when nothing changed. The image comes last because it costs the most to compare.
QString RandomPlayer::brokenIdle() const
{
    if (board->digits() != idle.digits)
        return QStringLiteral("while idle the guess changed from %1 to %2")
            .arg(idle.digits, board->digits());
    if (Game().SelectedSlot != idle.selected)
        return QStringLiteral("while idle the selection moved from %1 to %2")
            .arg(idle.selected)
            .arg(Game().SelectedSlot);
    if (Game().TriesUsed != idle.tries)
        return QStringLiteral("while idle a check was counted");
    if (board->scroll()->value() != idle.scroll)
        return QStringLiteral("while idle the board scrolled from %1 to %2")
            .arg(idle.scroll)
            .arg(board->scroll()->value());
    // A missing border marks the selected slot, so a changed frame means the selection is shown
    // differently even if SelectedSlot stayed the same.
    for (int k = 0; k < Slots; ++k)
        if (board->slot(k)->hasBorder() != idle.framed[k])
            return QStringLiteral("while idle the frame of PicMy(%1) changed").arg(k);
    const QImage& now = board->board()->image();
    // An unchanged cache key means the image was not touched, which skips the pixel comparison in
    // the usual case. A new key alone is no error: the pixels must differ as well.
    if (now.cacheKey() != idle.boardKey && now != idle.boardImage)
        return QStringLiteral("while idle the history board was painted");
    return {};
}

// Where the keyboard focus may be: never in a hidden control, never on the board between games,
// never on a locked slot or a symbol gone from the palette; and a mouse press on a control of
// the board leaves no focus frame, so mouse play looks as it always did.
QString RandomPlayer::brokenFocus(const Event& event) const
{
    QWidget* focus = QApplication::focusWidget();
    // No focus at all breaks no rule, and the checks below need a widget to look at.
    if (!focus)
        return {};
    for (const char* hidden : {"Text1", "Text2", "Text3", "CommandXP1"}) {
        const QWidget* control = board->find<QWidget>(QLatin1String(hidden));
        // The ancestor test also catches focus on a part inside the hidden control.
        if (focus == control || control->isAncestorOf(focus))
            return QStringLiteral("the hidden %1 has the focus").arg(QLatin1String(hidden));
    }
    if (!model.playing && board->picMain()->isAncestorOf(focus))
        return QStringLiteral("%1 has the focus between games").arg(focus->objectName());
    const Target target = focusTarget();
    // The index counts slots or symbols depending on the kind, so the kind is tested before the
    // index is used.
    if (target.kind == Target::Slot && model.locked[target.index])
        return QStringLiteral("the locked PicMy(%1) has the focus").arg(target.index);
    // A symbol marked absent is a wrong place for the focus only while the option hides it; with
    // hideAbsent 0 it stays in the palette and may be focused.
    if (target.kind == Target::Symbol && model.hidden[target.index] && model.hideAbsent == 1)
        return QStringLiteral("the hidden ImgScelta(%1) has the focus").arg(target.index);
    // These are the presses on slots and on the scroll bar. Other events are left out, because
    // keyboard play may show a focus frame.
    const bool pressedOnBoard = event.kind == Event::ClickSlot || event.kind == Event::ArrowUp
                                || event.kind == Event::ArrowDown || event.kind == Event::TrackAbove
                                || event.kind == Event::TrackBelow;
    if (pressedOnBoard && model.playing && FocusFrame::shown(*focus))
        return QStringLiteral("a mouse press left a focus frame on %1").arg(focus->objectName());
    return {};
}

// Returns the text of the first broken rule, or an empty string when all hold. The order matters:
// sizes and ranges are checked before they serve as indexes. With deep set, whole images are
// compared too; with boxOpen set, the checks for open boxes and a visible window are skipped.
QString RandomPlayer::broken(bool boxOpen, bool deep)
{
    const auto& game = Game();
    FrmMain* win = board->win();
// Leaves the enclosing function with a fixed message when cond is false. The do-while makes it one
// statement, so it can stand in an if without braces. Messages with values in them use a plain if
// instead.
#define BROKEN(cond, ...)                                                                          \
    do {                                                                                           \
        if (!(cond))                                                                               \
            return QStringLiteral(__VA_ARGS__);                                                    \
    } while (false)

    BROKEN(game.MaxTries >= GameState::FewestTries && game.MaxTries <= GameState::MostTries,
           "MaxTries out of the allowed range");
    BROKEN(game.TriesUsed >= 0 && game.TriesUsed <= game.MaxTries, "TriesUsed above MaxTries");
    BROKEN(game.DisplayOptions[GameState::HideMoves] == 0
               || game.DisplayOptions[GameState::HideMoves] == 1,
           "DisplayOptions[HideMoves] not 0/1");
    BROKEN(game.DisplayOptions[GameState::HideAbsent] == 0
               || game.DisplayOptions[GameState::HideAbsent] == 1,
           "DisplayOptions[HideAbsent] not 0/1");
    // The range checks above would miss an option that changed to another allowed value; comparing
    // with what the player set finds it.
    if (game.MaxTries != model.maxTries
        || game.DisplayOptions[GameState::HideMoves] != model.hideMoves
        || game.DisplayOptions[GameState::HideAbsent] != model.hideAbsent)
        return QStringLiteral("options are %1 %2 %3, the player set %4 %5 %6")
            .arg(game.MaxTries)
            .arg(game.DisplayOptions[GameState::HideMoves])
            .arg(game.DisplayOptions[GameState::HideAbsent])
            .arg(model.maxTries)
            .arg(model.hideMoves)
            .arg(model.hideAbsent);
    if (game.TriesUsed != model.tries)
        return QStringLiteral("TriesUsed is %1, the player made %2 checks")
            .arg(game.TriesUsed)
            .arg(model.tries);
    // The button counts the tries left: MaxTries 12 with TriesUsed 5 must read 7. The check on
    // TriesUsed above keeps this from going below zero.
    const QString caption
        = QStringLiteral("C o n t r o l l a : %1").arg(game.MaxTries - game.TriesUsed);
    if (board->check()->caption() != caption)
        return QStringLiteral("caption '%1', expected '%2'")
            .arg(board->check()->caption(), caption);
    if (game.SelectedSlot != model.selected)
        return QStringLiteral("SelectedSlot is %1, expected %2")
            .arg(game.SelectedSlot)
            .arg(model.selected);

    // The guess digits and what the slots show.
    const QString digits = board->digits();
    // Must come before the loop, which reads digits[k] for every slot.
    if (digits.size() != Slots)
        return QStringLiteral("Text1 holds '%1', not ten digits").arg(digits);
    if (digits != model.digits)
        return QStringLiteral("Text1 holds %1, the player entered %2").arg(digits, model.digits);
    int frameless = 0;
    for (int k = 0; k < Slots; ++k) {
        PictureBox* slot = board->slot(k);
        const QChar c = digits[k];
        // Must come before symbolArt is indexed, because digitValue gives -1 for a character that
        // is no digit.
        BROKEN(c >= u'0' && c <= u'9', "Text1 holds a character that is not a digit");
        // The pixmap is asked for at a ratio of 1.0, so the comparison with symbolArt does not
        // depend on the screen's scaling.
        if (slot->picture().pixmap(QSize(SymbolArt::Size, SymbolArt::Size), 1.0).toImage()
            != symbolArt[c.digitValue()])
            return QStringLiteral("PicMy(%1) does not show symbol %2 of the guess digits")
                .arg(k)
                .arg(c);
        // The colour is checked twice: first that it is one of the four possible ones, then that
        // it is the one the marks gave. A stray colour thus gets its own message.
        const QRgb colour = rgb(slot->backColor().rgb());
        if (colour != rgb(StartGreen) && colour != rgb(ExactGreen) && colour != rgb(Orange)
            && colour != rgb(Black))
            return QStringLiteral("PicMy(%1) has colour %2, not one of the four")
                .arg(k)
                .arg(colour, 6, 16);
        if (colour != rgb(model.colour[k]))
            return QStringLiteral("PicMy(%1) has colour %2, the marks gave %3")
                .arg(k)
                .arg(colour, 6, 16)
                .arg(rgb(model.colour[k]), 6, 16);
        // Between games picMain is disabled and isEnabled would be false for all slots. Asking
        // relative to picMain leaves that out and shows just the slot's own lock.
        const bool locked = !slot->isEnabledTo(board->picMain()); // disabled on its own
        if (locked != model.locked[k])
            return QStringLiteral("PicMy(%1) is %2locked, expected %3locked")
                .arg(k)
                .arg(QLatin1String(locked ? "" : "un"), QLatin1String(model.locked[k] ? "" : "un"));
        if (model.locked[k]) {
            if (colour != rgb(ExactGreen))
                return QStringLiteral("locked PicMy(%1) lost its bright green").arg(k);
            // A locked slot must keep the picture stored in lockedLook, pixel for pixel, whatever
            // happens afterwards.
            if (slot->image() != model.lockedLook[k])
                return QStringLiteral("locked PicMy(%1) changed its look (symbol or cross)").arg(k);
            if (deep && !showsCross(slot->image()))
                return QStringLiteral("locked PicMy(%1) shows no cross").arg(k);
        } else if (deep) {
            // An open slot has no stored picture, so the expected one is drawn afresh from the
            // model's colour and the digit.
            const QImage want = BoardDriver::slotLook(model.colour[k], c.digitValue());
            if (!sameLook(slot->image(), want))
                return QStringLiteral("PicMy(%1) is not its symbol on its colour").arg(k);
        }
        if (!slot->hasBorder())
            ++frameless;
    }
    if (frameless > 1)
        return QStringLiteral("%1 slots shown as selected").arg(frameless);
    // With a slot number in model.frameless, that slot must lack its border and be the only one:
    // if 3 is expected and 5 is bare, slot 3 still has a border and the check fails. A negative
    // number means that every slot must have its border.
    if (model.frameless >= 0 ? board->slot(model.frameless)->hasBorder() || frameless != 1
                             : frameless != 0)
        return QStringLiteral("the frameless slot is not the one the player clicked (%1)")
            .arg(model.frameless);

    // The palette: hidden cells are the symbols marked absent this game.
    for (int s = 0; s < Slots; ++s) {
        // isHidden tells whether the cell itself was hidden; isVisible would also be false
        // whenever a parent is not shown.
        const bool hidden = board->cell(s)->isHidden();
        const bool want = model.hideAbsent == 1 && model.hidden[s];
        if (hidden != want)
            return QStringLiteral("palette cell %1 is %2hidden, expected %3hidden")
                .arg(s)
                .arg(QLatin1String(hidden ? "" : "not "), QLatin1String(want ? "" : "not "));
    }

    // The two states and the menu.
    const bool idleNow = !board->picMain()->isEnabled();
    // Idle and playing are opposites, so equal values mean that the board and the model disagree.
    if (idleNow == model.playing)
        return QStringLiteral("the board is %1 but the game is %2")
            .arg(QLatin1String(idleNow ? "disabled" : "enabled"),
                 QLatin1String(model.playing ? "Playing" : "Idle"));
    // Both entries are open exactly while no game runs: starting one or changing options in
    // mid-game is not possible.
    if (board->menu(0)->isEnabled() != idleNow || board->menu(3)->isEnabled() != idleNow)
        return QStringLiteral("\"Inizia\"/\"Option\" enabled do not match the board's state");
    BROKEN(board->menu(1)->isEnabled() && board->menu(5)->isEnabled(),
           "\"Termina\" or \"Chiudi\" disabled");
    // An open box is itself a modal window or popup, so these rules apply only when the player has
    // none open.
    if (!boxOpen) {
        BROKEN(!QApplication::activeModalWidget(), "a modal window is left open");
        BROKEN(!QApplication::activePopupWidget(), "a popup menu is left open");
        BROKEN(win->isVisible(), "the window is not shown");
    }

    // The scroll bar and the board's place in its viewport.
    VScrollXP* bar = board->scroll();
    if (bar->max() != ScrollMax)
        return QStringLiteral("the scroll bar's max is %1, not %2").arg(bar->max()).arg(ScrollMax);
    if (bar->value() < 0 || bar->value() > ScrollMax)
        return QStringLiteral("scroll value %1 outside 0..%2").arg(bar->value()).arg(ScrollMax);
    // One step of the bar is one pixel: at value 128 the board sits at (0, -128) inside its
    // viewport.
    if (board->board()->pos() != QPoint(0, -bar->value()))
        return QStringLiteral("the board is at (%1,%2) with the bar at %3")
            .arg(board->board()->x())
            .arg(board->board()->y())
            .arg(bar->value());
    if (board->board()->height() != BoardHeight)
        return QStringLiteral("the history board is %1 px tall, not %2")
            .arg(board->board()->height())
            .arg(BoardHeight);
    // Comes last, so the board's pixels are read only once the simpler rules hold.
    return brokenBoard(deep);
#undef BROKEN
}

// The history board against the recorded marks, one pixel per cell; every pixel when deep.
QString RandomPlayer::brokenBoard(bool deep)
{
    const auto& game = Game();
    const QImage& image = board->board()->image();
    // With moves hidden no row may be painted, though the checks are still recorded. The loop
    // therefore compares the marks of every row and stops short of the pixels for rows from
    // painted on.
    const int painted = model.hideMoves == 0 ? int(model.rows.size()) : 0;
    for (int r = 0; r < int(model.rows.size()); ++r) {
        const Row& row = model.rows[r];
        const QString recorded = marksOfRow(r);
        if (recorded != row.marks)
            return QStringLiteral("MoveHistory row %1 holds %2, the check gave %3")
                .arg(r)
                .arg(recorded, row.marks);
        if (r >= painted)
            continue;
        for (int m = 0; m < Slots; ++m) {
            const int symbol = row.digits[m].digitValue();
            // One pixel stands for the cell's background colour, so it has to be a point that
            // neither the symbol nor the cross covers. Each symbol has its own such point in
            // clear.
            const QPoint at(SlotPitch * m + clear[symbol].x(), RowPitch * r + clear[symbol].y());
            const QChar mark = row.marks[m];
            // A star wants bright green and a question mark orange. Any other mark wants black
            // when absent symbols are hidden; otherwise the colour the slot had at the check
            // stands, since the mark alone does not settle it.
            const QRgb want = mark == u'*'                                      ? ExactGreen
                              : mark == u'?'                                    ? Orange
                              : game.DisplayOptions[GameState::HideAbsent] == 1 ? Black
                                                                                : row.colour[m];
            // The second half tests the model itself: the colour it stored for the row must agree
            // with the mark.
            if (rgb(image.pixel(at)) != rgb(want) || rgb(want) != rgb(row.colour[m]))
                return QStringLiteral("board row %1 cell %2 (mark %3) is %4, expected %5")
                    .arg(r)
                    .arg(m)
                    .arg(mark)
                    .arg(rgb(image.pixel(at)), 6, 16)
                    .arg(rgb(want), 6, 16);
            // The background point cannot tell whether the cross was drawn, so the centre, where
            // its two strokes meet, is read as well.
            if (mark == u'*' && rgb(image.pixel(SlotPitch * m + 16, RowPitch * r + 16)) != rgb(Red))
                return QStringLiteral("board row %1 cell %2 is exact but shows no cross")
                    .arg(r)
                    .arg(m);
            // The gaps between cells stay board green.
            if ((m + 1 < Slots
                 && rgb(image.pixel(SlotPitch * m + 35, RowPitch * r + 10)) != rgb(StartGreen))
                || rgb(image.pixel(SlotPitch * m + 10, RowPitch * r + 33)) != rgb(StartGreen))
                return QStringLiteral("board row %1 cell %2 spills into its gap").arg(r).arg(m);
            if (deep) {
                const QImage cell = image.copy(SlotPitch * m, RowPitch * r, 32, 32);
                // An exact cell may match its stored look in either of two ways: pixel for pixel
                // once both have the same format, or through sameLook. It fails only when both say
                // no.
                const QImage look = mark == u'*' ? model.lockedLook[m]
                                                 : BoardDriver::slotLook(row.colour[m], symbol);
                // A locked slot's look is fixed at its first exact check; later rows copy it.
                if (mark == u'*'
                        ? cell != look.convertToFormat(cell.format()) && !sameLook(cell, look)
                        : !sameLook(cell, look))
                    return QStringLiteral("board row %1 cell %2 is not the slot as checked")
                        .arg(r)
                        .arg(m);
            }
        }
    }
    // Rows not painted yet are plain board green.
    for (int r = painted; r < HistoryRows; ++r)
        for (int m = 0; m < Slots; ++m)
            if (rgb(image.pixel(SlotPitch * m + 16, RowPitch * r + 16)) != rgb(StartGreen))
                return QStringLiteral("board row %1 cell %2 is painted with %3 checks shown")
                    .arg(r)
                    .arg(m)
                    .arg(painted);
    if (deep) {
        // Everything from the first unpainted row down to the bottom edge is compared, gaps
        // included, which the single pixels above do not cover. With no rows painted this is the
        // whole board.
        const int from = painted * RowPitch;
        if (!allOf(image.copy(0, from, image.width(), image.height() - from), StartGreen))
            return QStringLiteral("the board below row %1 is not plain green").arg(painted);
    }
    return {};
}

} // namespace RandomPlay

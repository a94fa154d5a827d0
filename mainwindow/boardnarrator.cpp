// What a screen reader is told of the board, and of the game as it goes.
#include "boardnarrator.h"

#include <QRect>
#include <QStandardItemModel>
#include <QWidget>

#include "accessibletable.h"
#include "announcer.h"
#include "formlayout.h"
#include "scoreguess.h"
#include "symbolart.h"

namespace {

// Slot numbers as spoken, from 1: "3", "3 e 7", "2, 4 e 6"; "nessuna" for none.
QString slotList(const QList<int>& places)
{
    // takeLast() below needs at least one entry, so the empty list is answered here.
    if (places.isEmpty())
        return QStringLiteral("nessuna");
    QStringList numbers;
    for (const int k : places)
        numbers << QString::number(k + 1);
    // The last entry is taken off first, so what stays in the list is what the commas join: places
    // {1, 3, 5} become "2", "4", "6", then "2, 4" and " e 6". With one place nothing stays, and
    // the number stands alone.
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last
                             : numbers.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

// Joins the names the way slotList joins numbers, but has no word for an empty list: symbols must
// hold at least one entry, which checkSummary tests before it calls.
QString symbolList(const QList<int>& symbols)
{
    QStringList names;
    for (const int s : symbols)
        names << SymbolArt::symbolName(s);
    const QString last = names.takeLast();
    return names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" e ") + last;
}

} // namespace

// The model is a child of owner, which deletes it; the narrator itself never does. Its columns
// exist from the start because setHeaderData refuses a section that isn't there.
BoardNarrator::BoardNarrator(QObject* owner)
    : rows(new QStandardItemModel(0, FormLayout::Slots, owner))
{
    for (int m = 0; m < FormLayout::Slots; ++m)
        rows->setHeaderData(m, Qt::Horizontal, QStringLiteral("Casella %1").arg(m + 1));
}

// 0 means not checked yet. Every other value that is neither of the two named marks reads as
// absent.
QString BoardNarrator::markName(char mark)
{
    switch (mark) {
    case LibQuorvane::MarkExact: return QStringLiteral("esatto");
    case LibQuorvane::MarkElsewhere: return QStringLiteral("presente in un altro posto");
    case 0: return QStringLiteral("da controllare");
    default: return QStringLiteral("non presente");
    }
}

QString BoardNarrator::spokenCaption(int checksLeft)
{
    return QStringLiteral("Controlla: %1").arg(checksLeft);
}

// k is spoken as it is, not raised by one as slots are, because keyPress hands digit 0 on as
// symbol 0.
QString BoardNarrator::symbolName(int k)
{
    return QStringLiteral("Oggetto %1: %2").arg(k).arg(SymbolArt::symbolName(k));
}

void BoardNarrator::describeSlot(QWidget& slot, int k, int symbol, char mark, bool locked,
                                 bool selected, const QString& note)
{
    // Only what changed is set: each setting is an event a screen reader must take in, and a
    // reader that gets too many at once drops the news among them.
    const QString name
        = QStringLiteral("Casella %1: %2").arg(k + 1).arg(SymbolArt::symbolName(symbol));
    if (slot.accessibleName() != name)
        slot.setAccessibleName(name);
    QString state = markName(mark); // first, as tools that read the mark expect
    if (locked)                     // by a check, not merely waiting for play
        state += QStringLiteral(", bloccato");
    if (selected)
        state += QStringLiteral(", selezionata");
    // The note is part of the text compared below, so a later call without it counts as a change
    // and takes it off the slot again.
    if (!note.isEmpty())
        state += QStringLiteral("; ") + note;
    if (slot.accessibleDescription() != state)
        slot.setAccessibleDescription(state);
}

// Same wording as the name describeSlot gives the slot, so the news and the slot read alike;
// change both together.
QString BoardNarrator::picked(int k, int symbol)
{
    return QStringLiteral("Casella %1: %2").arg(k + 1).arg(SymbolArt::symbolName(symbol));
}

QString BoardNarrator::pickRefused(int k, int symbol)
{
    return QStringLiteral("Casella %1 bloccata: %2").arg(k + 1).arg(SymbolArt::symbolName(symbol));
}

// Sorts the places by mark into three lists counted from 0, which slotList turns into spoken
// numbers. Four marks of exact, elsewhere, exact, absent give "Esatte: 1 e 3. Altrove: 2. Assenti:
// 4."
QString BoardNarrator::checkSummary(int check, const std::string& marks, const QList<int>& hidden,
                                    int checksLeft, bool over)
{
    QList<int> exact;
    QList<int> elsewhere;
    QList<int> absent;
    for (int m = 0; m < int(marks.size()); ++m) {
        if (marks[m] == LibQuorvane::MarkExact)
            exact << m;
        else if (marks[m] == LibQuorvane::MarkElsewhere)
            elsewhere << m;
        else
            absent << m;
    }
    QString said = QStringLiteral("Controllo %1. ").arg(check);
    if (exact.size() == int(marks.size())) {
        said += QStringLiteral("Tutte esatte. ");
    } else {
        said += QStringLiteral("Esatte: %1. Altrove: %2. Assenti: %3. ")
                    .arg(slotList(exact), slotList(elsewhere), slotList(absent));
        // Symbols taken out are told only when some slot isn't exact; the test also keeps an empty
        // list from symbolList.
        if (!hidden.isEmpty())
            said += QStringLiteral("Tolti dagli oggetti: %1. ").arg(symbolList(hidden));
    }
    // The caption has no full stop, so each ending below brings its own in front.
    said += spokenCaption(checksLeft);
    if (over)
        said += exact.size() == int(marks.size()) ? QStringLiteral(". Partita vinta.")
                                                  : QStringLiteral(". Partita persa.");
    return said;
}

QString BoardNarrator::gameStarted(int checks, int k, int symbol)
{
    return QStringLiteral("Partita iniziata: %1 controlli. Casella %2 selezionata: %3.")
        .arg(checks)
        .arg(k + 1)
        .arg(SymbolArt::symbolName(symbol));
}

QString BoardNarrator::gameOver(bool abandoned)
{
    return (abandoned ? QStringLiteral("Partita terminata. ") : QStringLiteral("Partita finita. "))
           + QStringLiteral("Nuovo codice pronto: Inizia, nel menu Partita.");
}

QString BoardNarrator::gameOverNote(bool abandoned)
{
    return (abandoned ? QStringLiteral("Partita terminata. ") : QStringLiteral("Partita finita. "))
           + QStringLiteral("Nuovo codice pronto.");
}

// Needs at least one place, and speaks them in the order given; moveWithin sorts them from left to
// right beforehand.
QString BoardNarrator::passedLocked(const QList<int>& places)
{
    if (places.size() == 1)
        return QStringLiteral("passata la casella %1, bloccata").arg(places[0] + 1);
    return QStringLiteral("passate le caselle %1, bloccate").arg(slotList(places));
}

void BoardNarrator::say(const QString& text) const
{
    // Until speakThrough has given an announcer, the news is dropped silently.
    if (voice)
        voice->say(text);
}

void BoardNarrator::clearHistory()
{
    // Removing the rows deletes their items and row headers, while the columns and their "Casella"
    // headers stay for the next game.
    rows->setRowCount(0);
}

// row must equal the number of rows already in the model: the items always go to the end, while
// row sets the spoken number, the rectangle and the header.
void BoardNarrator::addHistoryRow(int row, std::span<const std::int16_t> symbols,
                                  const std::string& marks, const QSize& cell)
{
    QList<QStandardItem*> items;
    // Stops at the shortest of the three lengths, so a short marks or symbols gives a row with
    // fewer cells.
    for (int m = 0; m < FormLayout::Slots && m < int(marks.size()) && m < int(symbols.size());
         ++m) {
        // The row's first cell names the row: the header alone reaches no screen reader (Qt's
        // bridge hands out no row headers), and a reader reads a new row from its first cell.
        const QString row0 = m == 0 ? QStringLiteral("Riga %1, ").arg(row + 1) : QString();
        auto* item = new QStandardItem(row0
                                       + QStringLiteral("Casella %1: %2, %3")
                                             .arg(m + 1)
                                             .arg(SymbolArt::symbolName(symbols[m]))
                                             .arg(markName(marks[m])));
        item->setData(QRect(FormLayout::boardCell(m, row), cell), AccessibleTable::CellRectRole);
        items.append(item);
    }
    // The model takes ownership of the items here. The row's header can only be set afterwards,
    // once the row exists.
    rows->appendRow(items);
    rows->setHeaderData(row, Qt::Vertical, QStringLiteral("Riga %1").arg(row + 1));
}

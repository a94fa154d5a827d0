// What a screen reader is told of the board.
#include "boardnarrator.h"

#include <QRect>
#include <QStandardItemModel>
#include <QWidget>

#include "accessibletable.h"
#include "formlayout.h"
#include "scoreguess.h"
#include "symbolart.h"

BoardNarrator::BoardNarrator(QObject* owner)
    : rows(new QStandardItemModel(0, FormLayout::Slots, owner))
{
    for (int m = 0; m < FormLayout::Slots; ++m)
        rows->setHeaderData(m, Qt::Horizontal, QStringLiteral("Casella %1").arg(m + 1));
}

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

QString BoardNarrator::symbolName(int k)
{
    return QStringLiteral("Oggetto %1: %2").arg(k + 1).arg(SymbolArt::symbolName(k));
}

void BoardNarrator::describeSlot(QWidget& slot, int k, int symbol, char mark, bool locked)
{
    slot.setAccessibleName(
        QStringLiteral("Casella %1: %2").arg(k + 1).arg(SymbolArt::symbolName(symbol)));
    QString state = markName(mark);
    if (locked) // by a check, not merely waiting for play
        state += QStringLiteral(", bloccato");
    slot.setAccessibleDescription(state);
}

void BoardNarrator::clearHistory()
{
    rows->setRowCount(0);
}

void BoardNarrator::addHistoryRow(int row, std::span<const std::int16_t> symbols,
                                  const std::string& marks, const QSize& cell)
{
    QList<QStandardItem*> items;
    for (int m = 0; m < FormLayout::Slots && m < int(marks.size()) && m < int(symbols.size());
         ++m) {
        auto* item = new QStandardItem(QStringLiteral("Casella %1: %2, %3")
                                           .arg(m + 1)
                                           .arg(SymbolArt::symbolName(symbols[m]))
                                           .arg(markName(marks[m])));
        item->setData(QRect(FormLayout::boardCell(m, row), cell), AccessibleTable::CellRectRole);
        items.append(item);
    }
    rows->appendRow(items);
    rows->setHeaderData(row, Qt::Vertical, QStringLiteral("Riga %1").arg(row + 1));
}

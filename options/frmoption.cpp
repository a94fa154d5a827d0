// The options dialog: checks allowed per game and the two display options, set between games.
#include "frmoption.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include "announcer.h"
#include "captionfit.h"
#include "clienttitlebar.h"
#include "controlname.h"
#include "listentryaccessible.h"
#include "uifonts.h"
#include "windowplacement.h"

namespace {

// Client area and control places, in pixels of the client area.
constexpr QSize ClientSize(293, 199);
constexpr std::array<QRect, 2> ChkOptionRects{QRect(16, 16, 257, 17), QRect(16, 40, 265, 17)};
constexpr QRect Label1Rect(16, 72, 57, 17);
constexpr QRect CmbTiriRect(72, 72, 41, 21);
constexpr std::array<QRect, 2> CmdOkRects{QRect(224, 160, 57, 25), QRect(8, 160, 57, 25)};

// The range of checks per game the list offers.
constexpr int FewestTries = LibQuorvane::GameState::FewestTries;
constexpr int MostTries = LibQuorvane::GameState::MostTries;
constexpr std::size_t HideMoves = LibQuorvane::GameState::HideMoves;
constexpr std::size_t HideAbsent = LibQuorvane::GameState::HideAbsent;

// The dialog's face; the application maps Tahoma to a close face where it is missing.
QFont dialogFont()
{
    return UiFonts::font(QStringLiteral("Tahoma"), 8.25);
}

// The width a check box has for its text, right of the box it ticks.
int textRoom(const QCheckBox& box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    return box.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &box).width();
}

// The width the closed list has for its entry, left of its arrow.
int textRoom(const QComboBox& list)
{
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    return list.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list)
        .width();
}

// The width a push button has for its caption, inside its margins.
int textRoom(const QPushButton& button)
{
    return button.width()
           - 2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
}

// A count of checks as the list shows it: always two digits, "05", "12".
QString twoDigits(int tries)
{
    return tries < 10 ? QStringLiteral("0") + QString::number(tries) : QString::number(tries);
}

} // namespace

frmOption::frmOption(LibQuorvane::GameState& game, QWidget* owner)
    // A narrow tool-window title bar with only the close button; kept out of the task bar.
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      game_(game)
{
    setWindowTitle(QStringLiteral("Option"));
    setModal(true);
    setFixedSize(ClientSize);
    setFont(dialogFont()); // the controls inherit it
    // Where a window manager still offers minimize (openbox), it would hide the whole game
    // behind a modal dialog; the dialog comes straight back instead.
    WindowPlacement::keepNormalSize(this, Qt::WindowMinimized | Qt::WindowMaximized
                                              | Qt::WindowFullScreen);

    const std::array<QString, 2> checkTexts{
        QStringLiteral("Nascondi tutte le mosse fatte."),
        QStringLiteral("Nascondi gli oggetti che non sono piu presenti.")};
    for (std::size_t i = 0; i < chkOption.size(); ++i) {
        chkOption[i] = new QCheckBox(checkTexts[i], this);
        chkOption[i]->setObjectName(indexedName("chkOption", i));
        chkOption[i]->setGeometry(ChkOptionRects[i]);
    }
    for (QCheckBox* box : chkOption)
        CaptionFit::fit(box, {box->text()}, textRoom(*box));
    chkOption[1]->setChecked(true); // ticked until the load step reads the record

    Label1 = new QLabel(QStringLiteral("Max Tiri n."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Label1Rect);
    CaptionFit::fit(Label1, {Label1->text()}, Label1->contentsRect().width());

    cmbTiri = new QComboBox(this); // not editable: only an entry of the list can be picked
    cmbTiri->setObjectName(QStringLiteral("cmbTiri"));
    cmbTiri->setGeometry(CmbTiriRect);
    for (int tries = FewestTries; tries <= MostTries; ++tries)
        cmbTiri->addItem(twoDigits(tries));
    // The label names the list for screen readers (they read it as the list's label), and the
    // entry is still read as the list's value.
    Label1->setBuddy(cmbTiri);
    ListEntryAccessible::install(cmbTiri);
    announcer = new Announcer(this);
    QStringList entries;
    for (int k = 0; k < cmbTiri->count(); ++k)
        entries.append(cmbTiri->itemText(k));
    CaptionFit::fit(cmbTiri, entries, textRoom(*cmbTiri));

    const std::array<QString, 2> buttonTexts{QStringLiteral("Ok"), QStringLiteral("Annulla")};
    for (std::size_t i = 0; i < cmdOk.size(); ++i) {
        cmdOk[i] = new QPushButton(buttonTexts[i], this);
        cmdOk[i]->setObjectName(indexedName("cmdOk", i));
        cmdOk[i]->setGeometry(CmdOkRects[i]);
        CaptionFit::fit(cmdOk[i], {cmdOk[i]->text()}, textRoom(*cmdOk[i]));
        // Neither is the default button: Enter must not press one that lacks the focus.
        cmdOk[i]->setAutoDefault(false);
        cmdOk[i]->setDefault(false);
        const int index = static_cast<int>(i);
        connect(cmdOk[i], &QPushButton::clicked, this, [this, index] { cmdOk_Click(index); });
    }

    setTabOrder(chkOption[0], chkOption[1]);
    setTabOrder(chkOption[1], cmbTiri); // Label1 sits between them but takes no focus
    setTabOrder(cmbTiri, cmdOk[0]);
    setTabOrder(cmdOk[0], cmdOk[1]);
    chkOption[0]->setFocus();
    ClientTitleBar::install(this, ClientTitleBar::Kind::Tool);

    Form_Load();
    // A closed list that the keys step through tells screen readers of nothing, so each pick
    // is spoken; in the open list the screen reader follows the entries itself.
    connect(cmbTiri, &QComboBox::currentIndexChanged, this, [this] {
        if (!cmbTiri->view()->isVisible())
            announcer->say(cmbTiri->currentText());
    });
}

void frmOption::Form_Load()
{
    // In play the record holds FewestTries..MostTries here; anything else would find no entry,
    // so the list shows its nearest end and an entry is always selected.
    const int tries = std::clamp<int>(game_.MaxTries, FewestTries, MostTries);
    cmbTiri->setCurrentIndex(cmbTiri->findText(twoDigits(tries)));
    chkOption[0]->setChecked(game_.DisplayOptions[HideMoves] != 0);
    chkOption[1]->setChecked(game_.DisplayOptions[HideAbsent] != 0);
}

void frmOption::cmdOk_Click(int Index)
{
    if (Index == 0) {
        game_.MaxTries = static_cast<std::int16_t>(cmbTiri->currentText().toInt());
        game_.DisplayOptions[HideMoves] = chkOption[0]->isChecked() ? 1 : 0;
        game_.DisplayOptions[HideAbsent] = chkOption[1]->isChecked() ? 1 : 0;
        accept();
    } else {
        reject();
    }
}

void frmOption::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        WindowPlacement::plainToolTitleBar(this);
        centreOnOwner();
    }
}

// Right over the main window, frame on frame, and kept on the screen.
void frmOption::centreOnOwner()
{
    if (QWidget* owner = parentWidget())
        WindowPlacement::centre(this, owner->window()->frameGeometry());
}

void frmOption::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // No cancel button: only "Annulla" or the close button leave without storing.
        event->accept();
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // No default button: Enter presses a button only while that button has the focus.
        for (QPushButton* button : cmdOk) {
            if (focusWidget() == button) {
                button->click();
                break;
            }
        }
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

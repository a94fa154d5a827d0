// Plays the main window as a person would: clicks on the named controls and menu items.
#pragma once

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QTest>

#include <memory>

#include "commandxp.h"
#include "controlname.h"
#include "findchild.h"
#include "frmmain.h"
#include "gamestate.h"
#include "imagebox.h"
#include "modalcloser.h"
#include "picturebox.h"
#include "pixels.h"
#include "startup.h"
#include "symbolart.h"
#include "vscrollxp.h"

namespace QuorvaneTest {

inline constexpr QRgb StartGreen = qRgb(0, 192, 0);
inline constexpr QRgb ExactGreen = qRgb(0, 255, 0);
inline constexpr QRgb Orange = qRgb(255, 128, 0);
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb Red = qRgb(255, 0, 0);
inline constexpr QRgb PaletteBrown = qRgb(192, 64, 0);

inline QString indexed(const char* name, int k)
{
    return indexedName(name, k);
}

// What an end-of-game message box showed, and the board behind it while it was open.
struct BoxSeen {
    bool shown = false;
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString captionWhileOpen;
    int triesWhileOpen = -1;
    QImage viewWhileOpen; // the history viewport behind the box
    QImage slot0WhileOpen;
};

class BoardDriver {
public:
    // Shows a fresh main window, made by the game's own start-up, and waits until it is on
    // screen; a window that never shows stops the run, as nothing could be driven on it.
    BoardDriver() : window(Startup::prepare())
    {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qFatal("the main window was never shown");
    }

    FrmMain* win() const { return window.get(); }
    template <typename T> T* find(const QString& name) const
    {
        return findChildOrAbort<T>(*window, name);
    }
    PictureBox* slot(int k) const { return find<PictureBox>(indexed("PicMy", k)); }
    PictureBox* cell(int k) const { return find<PictureBox>(indexed("PicScelta", k)); }
    ImageBox* symbol(int k) const { return find<ImageBox>(indexed("ImgScelta", k)); }
    QAction* menu(int i) const { return find<QAction>(indexed("mnuOpt", i)); }
    CommandXP* check() const { return find<CommandXP>(QStringLiteral("cmdControlla")); }
    VScrollXP* scroll() const { return find<VScrollXP>(QStringLiteral("VScrImg")); }
    PictureBox* board() const { return find<PictureBox>(QStringLiteral("PicAll")); }
    PictureBox* viewport() const { return find<PictureBox>(QStringLiteral("PicCont")); }
    PictureBox* picMain() const { return find<PictureBox>(QStringLiteral("picMain")); }
    QString digits() const { return find<QLineEdit>(QStringLiteral("Text1"))->text(); }
    QString secretMirror() const { return find<QLineEdit>(QStringLiteral("Text3"))->text(); }

    // A click where the widget's centre is on screen, hit-tested by the window as a real one.
    void clickOn(QWidget* widget, QPoint at = QPoint(-1, -1)) const
    {
        const QPoint local = at.x() < 0 ? widget->rect().center() : at;
        const QPoint inWindow = widget->mapTo(window.get(), local);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
    }
    void clickSlot(int k) const { clickOn(slot(k)); }
    void pickSymbol(int k) const { clickOn(symbol(k)); }
    void inizia() const { menu(0)->trigger(); }
    void termina() const { menu(1)->trigger(); }

    // Puts the guess into the slots, one slot click and one palette click each.
    void enterGuess(const char* guess) const
    {
        for (int k = 0; k < 10 && guess[k]; ++k) {
            if (!slot(k)->isEnabled())
                continue; // locked: it already holds its symbol
            clickSlot(k);
            pickSymbol(guess[k] - '0');
        }
    }

    // Replaces the code drawn by the last restart, so the test knows what it plays against.
    static void plantCode(const char* code)
    {
        for (int k = 0; k < 10; ++k)
            LibQuorvane::Game().SecretCode[k] = static_cast<std::int16_t>(code[k] - '0');
    }

    // Presses the check button; if a game-ending box opens, records it and presses its OK.
    BoxSeen pressCheck() const
    {
        BoxSeen seen;
        ModalCloser closer;
        closer.arm([&seen, this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen.shown = true;
            seen.title = modal->windowTitle();
            seen.captionWhileOpen = check()->caption();
            seen.triesWhileOpen = LibQuorvane::Game().TriesUsed;
            seen.viewWhileOpen = viewport()->grab().toImage();
            seen.slot0WhileOpen = slot(0)->image();
            if (box) {
                seen.text = box->text();
                seen.icon = box->icon();
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            } else {
                modal->close();
            }
        });
        clickOn(check());
        QApplication::processEvents();
        return seen;
    }

    // What a slot shows: its colour with the symbol over it.
    static QImage slotLook(QRgb background, int symbolIndex)
    {
        QImage look(32, 32, QImage::Format_RGB32);
        look.fill(background);
        QPainter painter(&look);
        painter.drawPixmap(0, 0, SymbolArt::symbol(symbolIndex));
        return look;
    }

    // A pixel of the symbol's picture that is fully transparent, where the background shows.
    static QPoint clearPixel(int symbolIndex)
    {
        const QImage art = SymbolArt::symbol(symbolIndex).toImage();
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                if (qAlpha(art.pixel(x, y)) == 0)
                    return {x, y};
        return {-1, -1};
    }

private:
    std::unique_ptr<FrmMain> window;
};

} // namespace QuorvaneTest

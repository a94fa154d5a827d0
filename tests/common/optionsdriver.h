// Drives the options dialog as a player does: its list of checks, its two boxes, its buttons.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace QuorvaneTest {

class OptionsDriver {
public:
    enum Button { Ok = 0, Annulla = 1 };

    // Finds the dialog's controls by the names the dialog gives them; complete() says whether
    // all were there, and a missing one is a null pointer.
    explicit OptionsDriver(QWidget& dialog)
        : dialog_(dialog),
          tries_(dialog.findChild<QComboBox*>(QStringLiteral("cmbTiri"))),
          boxes_{dialog.findChild<QCheckBox*>(QStringLiteral("chkOption(0)")),
                 dialog.findChild<QCheckBox*>(QStringLiteral("chkOption(1)"))},
          buttons_{dialog.findChild<QPushButton*>(QStringLiteral("cmdOk(0)")),
                   dialog.findChild<QPushButton*>(QStringLiteral("cmdOk(1)"))}
    {
    }

    bool complete() const { return tries_ && boxes_[0] && boxes_[1] && buttons_[0] && buttons_[1]; }
    QComboBox* tries() const { return tries_; }
    QCheckBox* box(int index) const { return boxes_[index]; }        // 0 hide moves, 1 hide absent
    QPushButton* button(int index) const { return buttons_[index]; } // Ok, Annulla

    // A click on the tick square, where a check box always takes it.
    void clickBox(int index) const
    {
        QCheckBox* b = boxes_[index];
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
    }
    // Clicks the box only when it is not already as wanted.
    void setBox(int index, bool ticked) const
    {
        if (boxes_[index]->isChecked() != ticked)
            clickBox(index);
    }
    // Picks an entry of the list with the keyboard, as a player can: Home, then Down.
    void pickTries(const QString& text) const
    {
        tries_->setFocus();
        QTest::keyClick(tries_, Qt::Key_Home);
        for (int step = 0; step < tries_->count() && tries_->currentText() != text; ++step)
            QTest::keyClick(tries_, Qt::Key_Down);
    }
    void press(Button which) const { QTest::mouseClick(buttons_[which], Qt::LeftButton); }
    // The title bar's close button.
    void close() const { dialog_.close(); }

private:
    QWidget& dialog_;
    QComboBox* tries_;
    QCheckBox* boxes_[2];
    QPushButton* buttons_[2];
};

} // namespace QuorvaneTest

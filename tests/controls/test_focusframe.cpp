// The focus frame of every control the board is built of: shown for keyboard focus only.
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

#include "commandxp.h"
#include "focusframe.h"
#include "imagebox.h"
#include "picturebox.h"
#include "uifonts.h"
#include "vscrollxp.h"

namespace {

enum class Control { Button, ScrollBar, Picture, Image };
enum class FocusFrom { Tab, Backtab, Mouse, TabThenAway, TabThenMousePress };

QWidget* makeControl(Control kind, QWidget* parent)
{
    switch (kind) {
    case Control::Button: {
        auto* button = new CommandXP(parent);
        button->setCaption(QStringLiteral("C o n t r o l l a"));
        button->setGeometry(10, 40, 200, 25);
        return button;
    }
    case Control::ScrollBar: {
        auto* bar = new VScrollXP(parent);
        bar->setMax(320);
        bar->setLargechange(128);
        bar->setGeometry(10, 40, 17, 200);
        return bar;
    }
    case Control::Picture: {
        auto* box = new PictureBox(parent);
        box->setBorder(true);
        box->setBackColor(QColor(0, 192, 0));
        box->setGeometry(10, 40, 36, 36);
        box->setFocusPolicy(Qt::StrongFocus);
        return box;
    }
    case Control::Image: {
        auto* image = new ImageBox(parent);
        QPixmap art(32, 32);
        art.fill(QColor(40, 40, 200));
        image->setPixmap(art);
        image->move(10, 40);
        image->setFocusPolicy(Qt::StrongFocus);
        return image;
    }
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(FocusFrom)

class TestFocusFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UiFonts::install(); }
    void onlyForKeyboardFocus_data();
    void onlyForKeyboardFocus();
};

void TestFocusFrame::onlyForKeyboardFocus_data()
{
    QTest::addColumn<Control>("kind");
    QTest::addColumn<FocusFrom>("from");
    QTest::addColumn<bool>("framed");
    const std::pair<const char*, Control> controls[] = {{"button", Control::Button},
                                                        {"scroll bar", Control::ScrollBar},
                                                        {"picture box", Control::Picture},
                                                        {"image box", Control::Image}};
    for (const auto& [name, kind] : controls) {
        QTest::addRow("%s, tab", name) << kind << FocusFrom::Tab << true;
        QTest::addRow("%s, shift+tab", name) << kind << FocusFrom::Backtab << true;
        QTest::addRow("%s, mouse", name) << kind << FocusFrom::Mouse << false;
        QTest::addRow("%s, tab then away", name) << kind << FocusFrom::TabThenAway << false;
        QTest::addRow("%s, tab then mouse", name) << kind << FocusFrom::TabThenMousePress << false;
    }
}

void TestFocusFrame::onlyForKeyboardFocus()
{
    QFETCH(Control, kind);
    QFETCH(FocusFrom, from);
    QFETCH(bool, framed);
    // The control between two plain buttons, so Tab and Shift+Tab both land on it.
    QWidget window;
    window.resize(260, 280);
    auto* before = new QPushButton(QStringLiteral("a"), &window);
    before->setGeometry(10, 5, 40, 25);
    QWidget* control = makeControl(kind, &window);
    auto* after = new QPushButton(QStringLiteral("b"), &window);
    after->setGeometry(10, 250, 40, 25);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QImage plain = control->grab().toImage();

    switch (from) {
    case FocusFrom::Tab:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        break;
    case FocusFrom::Backtab:
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Backtab);
        break;
    case FocusFrom::Mouse: control->setFocus(Qt::MouseFocusReason); break;
    case FocusFrom::TabThenMousePress:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(FocusFrame::shown(*control));
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(FocusFrame::shown(*control), false);
        return; // the press itself may change the look (a scroll bar pages)
    case FocusFrom::TabThenAway:
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(control->hasFocus());
        QTest::keyClick(control, Qt::Key_Tab);
        QVERIFY(after->hasFocus());
        break;
    }
    QCOMPARE(control->hasFocus(), from != FocusFrom::TabThenAway);
    QCOMPARE(FocusFrame::shown(*control), framed);
    const QImage shown = control->grab().toImage();
    QCOMPARE(shown != plain, framed);
}

QTEST_MAIN(TestFocusFrame)
#include "test_focusframe.moc"

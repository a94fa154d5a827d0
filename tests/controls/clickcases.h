// The ways a press and release can reach a box, shared by the picture and image box tests.
#pragma once

#include <QTest>
#include <QWidget>

namespace QuorvaneTest {

enum class ClickCase {
    Plain,
    Twice,
    ParentDisabled,
    SelfDisabled,
    Hidden,
    ReleasedOutside,
    RightButton,
    OnChild,
    SpaceKey,     // Space while the box has the focus
    EnterKey,     // Return while the box has the focus
    KeyUnfocused, // Space sent to a box that does not have the focus
    KeyBoardOff   // Space to a focused box after its board was switched off
};

// Sends one case's mouse traffic to target: board is the disabled container, hidden the
// widget hidden (target or its holder), child a widget inside target for OnChild.
inline void performClick(ClickCase kind, QWidget& target, QWidget& board, QWidget& hidden,
                         QPoint inside, QPoint outside, QWidget* child = nullptr)
{
    switch (kind) {
    case ClickCase::Plain: QTest::mouseClick(&target, Qt::LeftButton, {}, inside); break;
    case ClickCase::Twice:
        QTest::mouseClick(&target, Qt::LeftButton, {}, inside);
        QTest::mouseClick(&target, Qt::LeftButton, {}, inside);
        break;
    case ClickCase::ParentDisabled:
        board.setEnabled(false);
        QTest::mouseClick(&target, Qt::LeftButton, {}, inside);
        break;
    case ClickCase::SelfDisabled:
        target.setEnabled(false);
        QTest::mouseClick(&target, Qt::LeftButton, {}, inside);
        break;
    case ClickCase::Hidden:
        hidden.hide();
        QTest::mouseClick(&target, Qt::LeftButton, {}, inside);
        break;
    case ClickCase::ReleasedOutside:
        QTest::mousePress(&target, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(&target, Qt::LeftButton, {}, outside);
        break;
    case ClickCase::RightButton: QTest::mouseClick(&target, Qt::RightButton, {}, inside); break;
    case ClickCase::OnChild:
        if (child)
            QTest::mouseClick(child, Qt::LeftButton, {}, child->rect().center());
        break;
    case ClickCase::SpaceKey:
    case ClickCase::EnterKey:
    case ClickCase::KeyBoardOff:
        target.setFocusPolicy(Qt::StrongFocus);
        target.window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target.window()));
        target.setFocus(Qt::TabFocusReason);
        QVERIFY(target.hasFocus());
        if (kind == ClickCase::KeyBoardOff)
            board.setEnabled(false);
        QTest::keyClick(&target, kind == ClickCase::EnterKey ? Qt::Key_Return : Qt::Key_Space);
        break;
    case ClickCase::KeyUnfocused:
        target.setFocusPolicy(Qt::StrongFocus);
        QTest::keyClick(&target, Qt::Key_Space);
        break;
    }
}

} // namespace QuorvaneTest

Q_DECLARE_METATYPE(QuorvaneTest::ClickCase)

// The shared start and end of every window test.
#include "windowtest.h"

#include <QApplication>
#include <QTest>

#include "uifonts.h"

namespace QuorvaneTest {

void WindowTest::initTestCase()
{
    UiFonts::install();
}

void WindowTest::init()
{
    fixedClock = std::make_unique<FixedClock>(clockSeconds);
}

void WindowTest::cleanup()
{
    fixedClock.reset();
    QVERIFY2(!QApplication::activeModalWidget(), "a modal window was left open");
}

} // namespace QuorvaneTest

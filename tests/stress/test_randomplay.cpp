// The whole window played at random for a long stretch, with what a player relies on checked
// after every event. QUORVANE_SEED and QUORVANE_RANDOM_EVENTS replay a run.
#include <QTest>

#include <cstdio>
#include <optional>

#include "randomplayer.h"
#include "uifonts.h"

#ifndef QUORVANE_RANDOM_EVENTS_DEFAULT
#define QUORVANE_RANDOM_EVENTS_DEFAULT 100000
#endif

namespace {

std::optional<long> envNumber(const char* name)
{
    const QByteArray text = qgetenv(name);
    bool ok = false;
    const long value = text.toLong(&ok);
    return ok ? std::optional<long>(value) : std::nullopt;
}

// The offscreen platform says, at every popup menu and far drag, what it cannot do; the rest
// of the messages go on to the test's own handler.
QtMessageHandler testHandler = nullptr;
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("This plugin does not support"))
            || message.contains(QLatin1String("occurs outside target window"))))
        return;
    testHandler(type, context, message);
}

} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        UiFonts::install();
        testHandler = qInstallMessageHandler(quietOffscreen);
    }
    void cleanupTestCase() { qInstallMessageHandler(testHandler); }
    void randomPlay();
};

void TestRandomPlay::randomPlay()
{
    const quint32 seed = quint32(envNumber("QUORVANE_SEED").value_or(RandomPlay::DefaultSeed));
    const long events
        = envNumber("QUORVANE_RANDOM_EVENTS").value_or(QUORVANE_RANDOM_EVENTS_DEFAULT);
    std::fprintf(stderr, "random play: seed %u, %ld events\n", seed, events);
    RandomPlay::RandomPlayer player(seed, events);
    const bool ok = player.run();
    std::fprintf(
        stderr,
        "random play: %ld events, %d windows made, %d checks (%d from the keyboard), %d won, %d "
        "lost, %d options Ok, %d keys that changed the guess\n",
        player.eventsDone(), player.recreations + 1, player.checks, player.keyChecks, player.wins,
        player.losses, player.optionsOk, player.keyPicks);
    QVERIFY2(ok, "an invariant broke; the seed, the events and a replay command are printed above");
}

QTEST_MAIN(TestRandomPlay)
#include "test_randomplay.moc"

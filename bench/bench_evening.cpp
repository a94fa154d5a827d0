// A long evening of play: whole games through the real window, and the live heap after them.
//   bench_evening [games] [tolerance KB]   (default 1000 games and 64 KB)
// Every game is started from the menu, guessed until it is won or lost and its box closed with
// OK; before every third game the options dialog is opened and left with "Ok" (new checks and
// display options) or "Annulla". Fails when the live heap after the last game lies more than
// the tolerance above the one after game 10, by which every path has been taken once: whatever
// a game or a dialog leaves behind must be let go or bounded. Run it on the platform players
// have (bench/evening.sh starts an X server for it): some of what Qt keeps is the platform's.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "boarddriver.h"
#include "gamestate.h"
#include "modalcloser.h"
#include "optionsdriver.h"

#ifdef __GLIBC__
#include <malloc.h>
#include <unistd.h>
#endif

using namespace QuorvaneTest;

namespace {

// Bytes in use on the heap, small blocks and mapped ones alike, after handing back what can be.
long long liveHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
#else
    return 0;
#endif
}

// The resident set in KB, for the record: it also holds what the heap gave back but the system
// has not taken yet, so the check is on the heap.
long long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The C library keeps small freed blocks on per-thread lists that its figures count as in use,
// filling them over the first games: without them the figures are the blocks really held.
void withoutThreadCaches(char* argv[])
{
#ifdef __GLIBC__
    static const char Tunable[] = "glibc.malloc.tcache_count=0";
    if (qgetenv("GLIBC_TUNABLES").contains(Tunable))
        return;
    qputenv("GLIBC_TUNABLES", Tunable);
    execv("/proc/self/exe", argv);
    std::perror("bench_evening: could not start again without the thread caches");
#else
    Q_UNUSED(argv);
#endif
}

[[noreturn]] void fail(const char* why, int game)
{
    std::fprintf(stderr, "bench_evening: %s (game %d)\n", why, game);
    std::exit(1);
}

// Plays whole games on the board, seeded, so every run plays the same evening.
class EveningPlayer {
public:
    EveningPlayer(BoardDriver& board, unsigned seed) : board_(board), random_(seed) { }

    void playGame(int number)
    {
        if (number % 3 == 1)
            options(number % 6 == 1, number);
        board_.inizia();
        // Some games are won, with the code, at a random check; the others run out of checks.
        const int maxTries = LibQuorvane::Game().MaxTries;
        const bool win = number <= 2 || std::bernoulli_distribution(0.4)(random_);
        const int winAt
            = number == 1 ? 0 : std::uniform_int_distribution<int>(0, maxTries - 1)(random_);
        for (int turn = 0; turn < maxTries; ++turn) {
            const bool winning = win && turn == winAt;
            const auto& secret = LibQuorvane::Game().SecretCode;
            char guess[11] = {};
            for (int k = 0; k < 10; ++k) {
                const int symbol
                    = winning ? secret[k] : std::uniform_int_distribution<int>(0, 9)(random_);
                guess[k] = char('0' + symbol);
            }
            board_.enterGuess(guess);
            const BoxSeen box = board_.pressCheck();
            if (box.shown)
                return;
        }
        fail("a game never ended", number);
    }

private:
    // The options dialog through its own controls: "Ok" with new values, or "Annulla".
    void options(bool confirm, int number)
    {
        ModalCloser closer;
        bool complete = true;
        closer.arm([&](QWidget* modal) {
            OptionsDriver options(*modal);
            complete = options.complete();
            if (!complete) {
                modal->close();
                return;
            }
            const int tries = std::uniform_int_distribution<int>(2, 8)(random_);
            options.pickTries(QString::number(tries));
            options.setBox(0, std::bernoulli_distribution(0.3)(random_));
            options.setBox(1, std::bernoulli_distribution(0.5)(random_));
            options.press(confirm ? OptionsDriver::Ok : OptionsDriver::Annulla);
        });
        board_.menu(3)->trigger();
        if (!closer.seen)
            fail("the options dialog never opened", number);
        if (!complete)
            fail("the options dialog lacks its controls", number);
    }

    BoardDriver& board_;
    std::mt19937 random_;
};

// The offscreen platform says at every dialog that it cannot size or raise windows.
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char* argv[])
{
    withoutThreadCaches(argv);
    qInstallMessageHandler(&quietPlatform);
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(20, std::atoi(argv[1])) : 1000;
    const long long toleranceKb = argc > 2 ? std::atoll(argv[2]) : 64;
    const int every = qEnvironmentVariableIntValue("QUORVANE_EVENING_EVERY");

    BoardDriver board; // made through the game's own start-up
    EveningPlayer player(board, 7);
    long long atTen = 0;
    long long residentAtTen = 0;
    for (int game = 1; game <= games; ++game) {
        player.playGame(game);
        QCoreApplication::sendPostedEvents();
        if (game == 10) {
            atTen = liveHeap();
            residentAtTen = residentKb();
        }
        if (every > 0 && game % every == 0)
            std::printf("  after game %d: live heap %lld KB, resident %lld KB\n", game,
                        liveHeap() / 1024, residentKb());
    }
    const long long atEnd = liveHeap();
    const long long grownKb = (atEnd - atTen) / 1024;
    std::printf("an evening of %d whole games (%s): live heap %lld KB after game 10, %lld KB "
                "after game %d (%+lld KB, at most %+lld)\n",
                games, qPrintable(QApplication::platformName()), atTen / 1024, atEnd / 1024, games,
                grownKb, toleranceKb);
    std::printf("  resident set %lld KB after game 10, %lld KB after game %d\n", residentAtTen,
                residentKb(), games);
    if (atTen == 0)
        fail("no heap figures on this C library", games);
    if (grownKb > toleranceKb)
        fail("the live heap grew over the evening", games);
    return 0;
}

// Plays the real main window for the benchmarks: guesses through its own controls, no game end.
#include "benchplayer.h"

#include <QAction>
#include <QCoreApplication>

#include <vector>

#include "commandxp.h"
#include "controlname.h"
#include "findchild.h"
#include "frmmain.h"
#include "gamestate.h"
#include "imagebox.h"
#include "picturebox.h"

namespace {

QString indexed(const char* name, int k)
{
    return indexedName(name, k);
}

template <typename T> T* child(const FrmMain& window, const QString& name)
{
    return findChildOrAbort<T>(window, name);
}

} // namespace

BenchPlayer::BenchPlayer(FrmMain& window, unsigned seed)
    : window_(window),
      checkButton_(child<CommandXP>(window, QStringLiteral("cmdControlla"))),
      inizia_(child<QAction>(window, indexed("mnuOpt", 0))),
      termina_(child<QAction>(window, indexed("mnuOpt", 1))),
      random_(seed)
{
}

PictureBox* BenchPlayer::slot(int k) const
{
    return child<PictureBox>(window_, indexed("PicMy", k));
}

PictureBox* BenchPlayer::board() const
{
    return child<PictureBox>(window_, QStringLiteral("PicAll"));
}

int BenchPlayer::triesUsed() const
{
    return LibQuorvane::Game().TriesUsed;
}

void BenchPlayer::startGame()
{
    auto& game = LibQuorvane::Game();
    if (!inizia_->isEnabled())
        termina_->trigger(); // back to Idle, with a fresh code
    // The limit is set before the trigger and the code after it, so the planted code replaces
    // whatever one the start left in place.
    game.MaxTries = AllowedChecks;
    inizia_->trigger();
    std::uniform_int_distribution<int> symbol(0, 8); // a code uses symbols 0 to 8
    for (auto& place : game.SecretCode)
        place = static_cast<std::int16_t>(symbol(random_));
}

void BenchPlayer::prepareCheck(int rowLimit)
{
    auto& game = LibQuorvane::Game();
    // Stops one check short of the limit: were MaxTries 10, a game with 9 used would be replaced
    // before its tenth.
    if (inizia_->isEnabled() || game.TriesUsed >= game.MaxTries - 1 || game.TriesUsed >= rowLimit)
        startGame();
    for (int k = 0; k < FrmMain::Slots; ++k) {
        PictureBox* box = slot(k);
        if (!box->isEnabled())
            continue; // locked on its right symbol
        // Gathered anew for each slot, as visibility may change with the picks already made. If
        // the last place of the code holds 4, symbol 4 is left out for that slot alone.
        std::vector<int> visible;
        for (int d = 0; d < FrmMain::Slots; ++d)
            if (child<PictureBox>(window_, indexed("PicScelta", d))->isVisible()
                && !(k == FrmMain::Slots - 1 && d == game.SecretCode[k]))
                visible.push_back(d); // slot 9 never right: no check can win
        if (visible.empty()) {        // every useful symbol hidden: a new game
            startGame();
            // Begins again at the first slot, since the picks made so far belonged to the old
            // game; the return keeps this loop from going on with them.
            prepareCheck(rowLimit);
            return;
        }
        emit box->clicked();
        // Both bounds are inclusive, so three entries draw 0 to 2; an empty list would wrap size()
        // - 1 round, which the return above rules out.
        const int pick
            = visible[std::uniform_int_distribution<std::size_t>(0, visible.size() - 1)(random_)];
        emit child<ImageBox>(window_, indexed("ImgScelta", pick))->clicked();
    }
}

void BenchPlayer::check()
{
    checkButton_->click();
}

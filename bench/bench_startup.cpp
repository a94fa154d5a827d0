// Start-up race: the game against a bare Qt window, each a fresh process, spawn to first frame.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "monotonic.h"
#include "percentile.h"

extern char** environ;

namespace {

struct Sample {
    double ms = 0;  // spawn to first frame on the server
    long rssKb = 0; // resident at the first frame
    long hwmKb = 0; // peak resident up to then
    long widgets = 0;
    std::string platform;
};

// Runs one probe and reads its report line; false on a crash, a failed exit or no report.
bool runProbe(const std::string& program, const std::vector<std::string>& args, Sample& out)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const std::int64_t started = monotonicNs(); // the process's life starts at the spawn
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return false;
    }
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not exit cleanly (status %d)\n", program.c_str(), status);
        return false;
    }
    long long frameNs = 0;
    char platform[64] = {};
    const std::size_t at = text.find("first_frame_ns=");
    if (at == std::string::npos
        || std::sscanf(text.c_str() + at,
                       "first_frame_ns=%lld rss_kb=%ld hwm_kb=%ld widgets=%ld platform=%63s",
                       &frameNs, &out.rssKb, &out.hwmKb, &out.widgets, platform)
               != 5) {
        std::fprintf(stderr, "%s printed no first frame: %s\n", program.c_str(), text.c_str());
        return false;
    }
    out.ms = double(frameNs - started) / 1e6;
    out.platform = platform;
    return out.ms > 0;
}

struct Summary {
    double ms, minMs, maxMs, rss, hwm;
};

Summary summarise(const std::vector<Sample>& samples)
{
    std::vector<double> ms, rss, hwm;
    for (const Sample& s : samples) {
        ms.push_back(s.ms);
        rss.push_back(double(s.rssKb));
        hwm.push_back(double(s.hwmKb));
    }
    return {median(ms), *std::min_element(ms.begin(), ms.end()),
            *std::max_element(ms.begin(), ms.end()), median(rss), median(hwm)};
}

void usage()
{
    std::fprintf(stderr, "usage: bench_startup GAME_PROBE BARE_PROBE [runs]\n");
}

} // namespace

// Runs the two probes alternately, after one unrecorded warm-up each so both meet warm caches,
// and prints medians and the game's ratios to the floor. Fails only when a measurement breaks.
int main(int argc, char* argv[])
{
    if (argc < 3) {
        usage();
        return 2;
    }
    const std::string game = argv[1];
    const std::string bare = argv[2];
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 30;

    Sample warm;
    if (!runProbe(game, {}, warm))
        return 1;
    // The floor holds as many widgets as the game's window, menu bar and menu included.
    const std::vector<std::string> bareArgs = {std::to_string(warm.widgets)};
    Sample warmBare;
    if (!runProbe(bare, bareArgs, warmBare))
        return 1;

    std::vector<Sample> games, bares;
    for (int k = 0; k < runs; ++k) {
        Sample g, b;
        // Alternate which goes first, so neither always follows the other's cache effects.
        const bool gameFirst = k % 2 == 0;
        if (!(gameFirst ? runProbe(game, {}, g) : runProbe(bare, bareArgs, b)))
            return 1;
        if (!(gameFirst ? runProbe(bare, bareArgs, b) : runProbe(game, {}, g)))
            return 1;
        games.push_back(g);
        bares.push_back(b);
    }
    const Summary sg = summarise(games);
    const Summary sb = summarise(bares);
    std::printf("start-up on %s, %d runs each, %ld widgets each\n", warm.platform.c_str(), runs,
                warm.widgets);
    std::printf(
        "  game  first frame median %7.2f ms (min %.2f, max %.2f)  rss %6.0f kB  hwm %6.0f kB\n",
        sg.ms, sg.minMs, sg.maxMs, sg.rss, sg.hwm);
    std::printf(
        "  bare  first frame median %7.2f ms (min %.2f, max %.2f)  rss %6.0f kB  hwm %6.0f kB\n",
        sb.ms, sb.minMs, sb.maxMs, sb.rss, sb.hwm);
    std::printf("  ratio game/bare: time %.3f  rss %.3f  hwm %.3f\n", sg.ms / sb.ms,
                sg.rss / sb.rss, sg.hwm / sb.hwm);
    return 0;
}

// The whole start-up as the player waits for it: the host executable run as a process on the
// production-size table set and a late-game login snapshot (entry, every table step, the login,
// the main scene, one frame, exit). Each run is timed from outside, its phases from the step
// times the process writes, its peak memory from the kernel.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "runner/StartUpSet.h"

namespace {

struct Fixture {
    std::string folder;
    runner::StartUpSet set;

    Fixture() {
        folder = (std::filesystem::temp_directory_path() / ("harbor-bench-start-" + std::to_string(getpid())))
                     .string();
        set = runner::writeStartUpSet(folder, runner::TableSetSize{});
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Run {
    int64_t startNs = 0;
    int64_t endNs = 0;
    std::vector<std::pair<std::string, int64_t>> steps;  // kind (entry name for entries), time
    long peakKiB = 0;
    int status = -1;
};

// One whole process; its transcript goes nowhere, its step times come back through a pipe.
Run runOnce(const runner::StartUpSet& set) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    Run run;
    run.startNs = nowNs();
    pid_t child = fork();
    if (child == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        execl(HARBOR_EXE, HARBOR_EXE, "--tables", set.tablesDir.c_str(), "--scenario", set.scenario.c_str(),
              "--step-times", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    rusage usage{};
    wait4(child, &run.status, 0, &usage);
    run.endNs = nowNs();
    run.peakKiB = usage.ru_maxrss;
    std::istringstream lines(text);
    for (std::string word, kind; lines >> word;) {
        if (word != "step") continue;
        int line = 0;
        int64_t ns = 0;
        lines >> line >> kind >> ns;
        run.steps.emplace_back(kind, ns);
    }
    return run;
}

// Phases by the last step of each: tables (process start to the last table step), the login
// snapshot, the city (the main scene pushed), the first frame, and the exit after it.
std::map<std::string, double> phasesOf(const Run& run) {
    std::map<std::string, double> ms;
    int64_t last = run.startNs;
    const char* names[] = {"tables_ms", "snapshot_ms", "city_ms", "frame_ms"};
    // Steps: wall, main, 35 table steps, recv, PushMainScene, frames.
    size_t at = 0;
    auto until = [&](size_t index, const char* name) {
        if (index >= run.steps.size()) return;
        ms[name] = static_cast<double>(run.steps[index].second - last) / 1e6;
        last = run.steps[index].second;
    };
    for (; at < run.steps.size() && run.steps[at].first != "recv"; ++at) {
    }
    if (at == 0 || at + 2 >= run.steps.size()) return ms;
    until(at - 1, names[0]);
    until(at, names[1]);
    until(at + 1, names[2]);
    until(at + 2, names[3]);
    ms["exit_ms"] = static_cast<double>(run.endNs - last) / 1e6;
    return ms;
}

void BM_StartUpProcess(benchmark::State& state) {
    Fixture& f = fixture();
    std::map<std::string, double> sums;
    long peak = 0;
    for (auto _ : state) {
        // A player's start does not come right after another start: without the pause a run would
        // get the memory the run before it has just given back, which the system still holds ready.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        Run run = runOnce(f.set);
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("the start-up run failed");
            return;
        }
        state.SetIterationTime(static_cast<double>(run.endNs - run.startNs) / 1e9);
        for (const auto& [name, ms] : phasesOf(run)) sums[name] += ms;
        peak = std::max(peak, run.peakKiB);
    }
    for (const auto& [name, ms] : sums) state.counters[name] = ms / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["tables_MiB"] = static_cast<double>(f.set.tableBytes) / (1024 * 1024);
}
BENCHMARK(BM_StartUpProcess)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

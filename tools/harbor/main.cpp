// The host executable: runs a scenario of scripted server messages against the client and
// prints the transcript, or runs the client against a real game server.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>


#include "host/ServerLinkSettings.h"
#include "runner/HostWorld.h"
#include "runner/LayoutCheck.h"
#include "runner/LiveClient.h"
#include "runner/ScenarioRunner.h"
#include "runner/StartChecks.h"
#include "runner/TableCheck.h"
#include "runner/WindowRun.h"

namespace {

// Turns the command line into one of four runs: a layout check, a table check, play against a
// server, or a scenario with an optional window and final picture. main gathers the options into a
// HostSettings and a few locals, refuses bad input early, then takes the first kind of run that
// applies, in that order. A build without drawing replaces its own process with the drawing
// executable when pictures are needed. Exit code 2 marks refused input and 1 problems found by a
// check or a failed final picture; other codes are passed on from the calls made. The flag below
// is the one state shared with the signal handler.
volatile std::sig_atomic_t gStopRequested = 0;

// Only sets the flag, because a handler may interrupt the program anywhere and little else is
// allowed there. The client sees the request when it next asks the stop callback.
void requestStop(int) {
    gStopRequested = 1;
}

// Returns normally instead of going through endProcess, so the client is destroyed on the way out.
int runAgainstServer(const std::string& address, const runner::HostSettings& settings) {
    host::ServerLinkSettings link;
    std::string error = host::parseServerAddress(address, link);
    // The environment is read only once the address has parsed, so the first error found is the
    // one reported.
    if (error.empty()) error = host::readLoginFromEnvironment(link);
    if (!error.empty()) {
        std::cerr << "harbor: --server: " << error << '\n';
        return 2;
    }
    runner::LiveClient client(settings, link);
    if (!client.setupError().empty()) {
        std::cerr << "harbor: --server: " << client.setupError() << '\n';
        return 2;
    }
    // The handlers go in after the client is set up: until then SIGINT and SIGTERM keep their
    // default action and end the process at once. The empty braces also zero sa_flags, so without
    // SA_RESTART a blocking call that can be interrupted returns with EINTR.
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return client.run([] { return gStopRequested != 0; }, std::cerr);
}

// Freeing the tables and the scene node by node takes longer than the rest of the exit: the
// system takes the memory back anyway. The sanitizer build tears everything down, so that its
// checks see every object freed.
int endProcess(runner::ScenarioRunner& runner, int code) {
#ifdef HARBOR_FULL_TEARDOWN
    (void)runner;
    return code;
#else
    runner.world().finishBeforeExit();
    std::cout.flush();
    std::cerr.flush();
    // _Exit runs no destructors and flushes no streams, so whatever must still happen has to come
    // before it, as the three calls above do.
    std::_Exit(code);
#endif
}


// The list is written by hand: an option added to the chain in main shows up here only if it is
// added here too.
void printHelp() {
    std::cout << "usage: harbor [options]\n"
                 "  --scenario FILE   scenario to run (default: res/scenarios/demo.jsonl)\n"
                 "  --server H:P      play against the game server at host H, port P until\n"
                 "                    SIGINT or SIGTERM; the login comes from HARBOR_USER_ID\n"
                 "                    and HARBOR_TOKEN (see docs/server-link.md)\n"
                 "  --tables DIR      folder of the packaged tables (default: res/config/)\n"
                 "  --writable DIR    writable folder (default: a fresh temporary folder)\n"
                 "  --layouts DIR     folder of the layout files (default: res/layout/)\n"
                 "  --check-layouts   load every layout file and list the problems instead of running\n"
                 "  --check-tables DIR read every table file of DIR as the client does and list the\n"
                 "                    problems (file, row, column; a record naming what another\n"
                 "                    table lacks) instead of running\n"
                 "  --local-sheet     read only the packaged tables\n"
                 "  --seed N          seed of the random source\n"
                 "  --screenshot FILE at the end, a PNG of the last scene\n"
                 "  --step-times      after each step, \"step LINE KIND NS\" on stderr (NS: the\n"
                 "                    monotonic clock in nanoseconds), for timing a whole run\n"
                 "  --window          after the scenario, keep the client running in a window;\n"
                 "                    the mouse is a finger (close the window to stop)\n"
                 "  --help            this list\n";
}

// Every file of the layout folder loads, and every picture it shows exists.
int checkLayouts(const runner::HostSettings& settings) {
    // Not named again below, but declared before the check so that it outlives it.
    runner::HostWorld world(settings);
    std::string folder = settings.layoutsDir.empty() ? settings.resDir + "/layout/" : settings.layoutsDir;
    runner::LayoutCheck check(folder);
    for (const auto& problem : check.problems()) std::cerr << problem << '\n';
    std::cout << check.files().size() << " layout files checked, " << check.problems().size()
              << " problems\n";
    return check.ok() ? 0 : 1;
}

// A designer's edited table set: everything that would stop the client, listed.
int checkTables(const std::string& dir) {
    // The second argument is the option's name; the same check in main, for the folder of a normal
    // run, passes none.
    if (std::string problem = runner::checkTablesFolder(dir, "--check-tables"); !problem.empty()) {
        std::cerr << "harbor: " << problem << '\n';
        return 2;
    }
    runner::TableCheck check(std::filesystem::absolute(dir).string());
    for (const auto& problem : check.problems()) std::cerr << problem << '\n';
    if (!check.referencesChecked())
        std::cerr << "references between the tables not checked: not every file reads\n";
    std::cout << check.files() << " table files checked, " << check.problems().size() << " problems\n";
    return check.ok() ? 0 : 1;
}

#if !defined(HARBOR_HAS_RENDER) && defined(HARBOR_DRAWING_EXE)
// This build draws nothing, so that a run that needs no picture starts without loading the window,
// font and picture libraries (~70 of them, 15 ms and 9 MiB). A run that draws is handed, with the
// same arguments, to the drawing build installed beside this one.
[[noreturn]] void runInDrawingBuild(char** argv) {
    // The link leads to the running binary itself, so the sibling is found however harbor was
    // called: /opt/bin/harbor gives /opt/bin plus the drawing executable's name. If the link can't
    // be read, ec is set and nothing is started.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string drawing = (self.parent_path() / HARBOR_DRAWING_EXE).string();
    // On success execv does not return, so the lines below run only on failure. The working
    // directory is kept, so relative paths in argv still mean the same.
    if (!ec) execv(drawing.c_str(), argv);
    std::cerr << "harbor: cannot start " << (ec ? std::string(HARBOR_DRAWING_EXE) : drawing) << ", which draws the pictures: " << std::strerror(errno)
              << '\n';
    std::exit(2);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    runner::HostSettings settings;
    std::string scenario = settings.resDir + "/scenarios/demo.jsonl";
    // Needed because scenario already holds a default, so its text can't tell whether the option
    // was given.
    bool scenarioGiven = false;
    bool checkOnly = false;
    std::optional<std::string> tablesToCheck;
    std::optional<std::string> server;
    std::string screenshot;
    bool window = false;
    bool stepTimes = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option. With "--seed 7" at i = 1 it returns argv[2] and the loop goes on at 3. A missing
        // value ends the process.
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "harbor: " << name << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            printHelp();
            return 0;
        } else if (arg == "--scenario") {
            scenario = value("--scenario");
            scenarioGiven = true;
        } else if (arg == "--server") {
            server = value("--server");
        } else if (arg == "--tables") {
            settings.tablesDir = value("--tables");
        } else if (arg == "--writable") {
            settings.writableDir = value("--writable");
        } else if (arg == "--layouts") {
            settings.layoutsDir = value("--layouts");
        } else if (arg == "--screenshot") {
            screenshot = value("--screenshot");
        } else if (arg == "--step-times") {
            stepTimes = true;
        } else if (arg == "--window") {
            window = true;
        } else if (arg == "--check-layouts") {
            checkOnly = true;
        } else if (arg == "--check-tables") {
            tablesToCheck = value("--check-tables");
        } else if (arg == "--local-sheet") {
            settings.localSheet = true;
        } else if (arg == "--seed") {
            std::string v = value("--seed");
            char* end = nullptr;
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
            // Each test catches what the others let through. Empty text leaves end on the
            // terminator, "12x" stops at the x, and "-1" parses to the end but strtoull wraps it
            // to the largest value.
            if (v.empty() || *end != '\0' || v[0] == '-') {
                std::cerr << "harbor: --seed needs a whole number, not \"" << v << "\"\n";
                return 2;
            }
            settings.seed = seed;
        } else {
            std::cerr << "harbor: unknown option \"" << arg << "\" (see --help)\n";
            return 2;
        }
    }
    if (server && scenarioGiven) {
        std::cerr << "harbor: --server and --scenario exclude each other\n";
        return 2;
    }
    // Relative to where harbor was started, as a user means it.
    if (!settings.tablesDir.empty()) settings.tablesDir = std::filesystem::absolute(settings.tablesDir).string();
    // Both checks come before the scenario is read, so they need none. With both options given,
    // only the layouts are checked.
    if (checkOnly) return checkLayouts(settings);
    if (tablesToCheck) return checkTables(*tablesToCheck);
    // Both folders are checked while the list is built, but only the first problem is printed.
    for (const std::string& problem :
         {runner::checkTablesFolder(settings.tablesDir), runner::checkWritableFolder(settings.writableDir)}) {
        if (problem.empty()) continue;
        std::cerr << "harbor: " << problem << '\n';
        return 2;
    }
    std::vector<runner::Step> steps;
    if (!server)
        if (int code = runner::readScenarioFile(scenario, steps, std::cerr)) return code;
#if !defined(HARBOR_HAS_RENDER) && defined(HARBOR_DRAWING_EXE)
    // This needs the steps already read, since one screenshot step is enough to require drawing.
    // With --server steps is empty, and only the options count.
    const bool draws = window || !screenshot.empty() ||
                       std::any_of(steps.begin(), steps.end(), [](const runner::Step& s) { return s.kind == "screenshot"; });
    if (draws) runInDrawingBuild(argv);
#endif
    // Comes after the hand-over, so a run that draws doesn't check the tables in both processes.
    if (std::string problem = runner::checkTableFiles(settings); !problem.empty()) {
        std::cerr << "harbor: " << problem << '\n';
        return 2;
    }
    if (server) return runAgainstServer(*server, settings);
    runner::ScenarioRunner runner(settings, std::cout);
    // Must be set before run, which is where the steps are carried out.
    if (stepTimes) runner.setStepTimes(&std::cerr);
    int code = runner.run(steps, scenario, std::cerr);
    if (window) {
        // The window opens even after a failed scenario, but its code counts only if the scenario
        // gave 0.
        if (int w = runner::runInWindow(runner, std::cerr); w && !code) code = w;
    }
    // Taken after the window has closed, so the picture shows the scene as play left it.
    if (!screenshot.empty()) {
        std::string problem;
        // A failure can arrive as returned text or as an exception; both end up in problem and are
        // reported alike.
        try {
            problem = runner.screenshot(screenshot);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty()) {
            std::cerr << "harbor: screenshot of the last scene in " << screenshot << '\n';
        } else {
            std::cerr << "harbor: " << problem << '\n';
            // An earlier failure keeps its code: 3 stays 3, while 0 becomes 1.
            if (!code) code = 1;
        }
    }
    return endProcess(runner, code);
}

// The host executable: runs a scenario of scripted server messages against the client and
// prints the transcript.
#include <cstring>
#include <iostream>
#include <string>

#include "runner/ScenarioRunner.h"

namespace {

void printHelp() {
    std::cout << "usage: harbor [options]\n"
                 "  --scenario FILE   scenario to run (default: res/scenarios/demo.jsonl)\n"
                 "  --tables DIR      folder of the packaged tables (default: res/config/)\n"
                 "  --writable DIR    writable folder (default: a fresh temporary folder)\n"
                 "  --layouts DIR     folder of the layout files (default: res/layout/)\n"
                 "  --local-sheet     read only the packaged tables\n"
                 "  --seed N          seed of the random source\n"
                 "  --help            this list\n";
}

}  // namespace

int main(int argc, char** argv) {
    runner::HostSettings settings;
    std::string scenario = settings.resDir + "/scenarios/demo.jsonl";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        } else if (arg == "--tables") {
            settings.tablesDir = value("--tables");
        } else if (arg == "--writable") {
            settings.writableDir = value("--writable");
        } else if (arg == "--layouts") {
            settings.layoutsDir = value("--layouts");
        } else if (arg == "--local-sheet") {
            settings.localSheet = true;
        } else if (arg == "--seed") {
            std::string v = value("--seed");
            char* end = nullptr;
            unsigned long long seed = std::strtoull(v.c_str(), &end, 10);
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
    return runner::runScenarioFile(scenario, settings, std::cout, std::cerr);
}

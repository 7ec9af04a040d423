#pragma once
#include <string_view>
#include <vector>

namespace harbor {

// One module of the load list and its load-time set-up (nullptr: nothing to do when loaded).
struct HeaderModule {
    std::string_view name;
    void (*setUp)() = nullptr;
};

struct HeaderGroup {
    std::string_view title;
    std::string_view folder;
    std::vector<HeaderModule> modules;
};

// The module load list: groups in load order, modules of each group in order. The shared
// vocabulary comes first; every module is loaded before UserData is created.
extern const std::vector<HeaderGroup> Headers;

// Loads the list: runs each module's set-up in order and logs each group with its modules.
void loadHeaders();

}  // namespace harbor

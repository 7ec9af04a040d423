/*
 * Captures the calling thread's stack as text that can be stored, as AssertionFailure does, and
 * logged later. currentCallStack collects raw symbol strings and readableFrame shortens each one;
 * logCallStack only prints lines already made.
 */
#include "app/CallStack.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "host/Log.h"

namespace harbor {

namespace {

// A deeper stack loses its outermost frames.
constexpr int kMaxFrames = 48;

// "path/file(mangled+0x12) [0x...]" -> "demangled+0x12" where a name is known, else
// "file+0x12": no run-dependent addresses, so the log reads the same on every run of a build.
std::string readableFrame(const char* symbol) {
    std::string line(symbol);
    auto open = line.find('(');
    auto close = line.find(')', open);
    // Without both brackets the line is returned unchanged, address included.
    if (open == std::string::npos || close == std::string::npos) return line;
    std::string file = line.substr(0, open);
    if (auto slash = file.rfind('/'); slash != std::string::npos) file.erase(0, slash + 1);
    std::string inside = line.substr(open + 1, close - open - 1);  // "mangled+0x12" or "+0x12"
    auto plus = inside.find('+');
    std::string mangled = inside.substr(0, plus);
    std::string offset = plus == std::string::npos ? "" : inside.substr(plus);
    // A frame without a symbol name, "app(+0x12)", becomes "app+0x12".
    if (mangled.empty()) return file + offset;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    // Names that are not C++ mangled, such as "main", fail to demangle and stay as they are;
    // "_Z3foov+0x12" becomes "foo()+0x12".
    return (status == 0 && name ? std::string(name.get()) : mangled) + offset;
}

}  // namespace

std::vector<std::string> currentCallStack(int skip) {
    void* addresses[kMaxFrames];
    int count = backtrace(addresses, kMaxFrames);
    // One allocation holds the pointers and their strings, so a single free releases everything.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
    std::vector<std::string> frames;
    if (!symbols) return frames;
    // Frame 0 is this function. With skip 1 the loop starts at 2, leaving out the caller too, and
    // the numbering still begins at #0.
    for (int i = 1 + skip; i < count; ++i) {
        std::string line = std::to_string(frames.size());
        line.insert(line.begin(), '#');
        line += ' ';
        line += readableFrame(symbols.get()[i]);
        frames.push_back(std::move(line));
    }
    return frames;
}

void logCallStack(const std::vector<std::string>& frames) {
    host::log("stack traceback:");
    for (const auto& f : frames) host::log("    " + f);
}

}  // namespace harbor

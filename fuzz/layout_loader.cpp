// Arbitrary bytes as a layout file: the loader gives a tree or an error, never a crash. A tree's
// timeline is played over it for a few steps, looped, at odd speeds.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "host/Log.h"
#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutLoader.h"
#include "host/scene/Node.h"

namespace {

class QuietLog : public host::LogSink {
  public:
    void write(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietLog quiet;
    static host::LogSink* previous = host::setLogSink(&quiet);
    (void)previous;

    std::string text(reinterpret_cast<const char*>(data), size);
    host::LayoutLoadResult result = host::LayoutLoader::getInstance()->loadFromText(text, "fuzz.csb");
    if (!result.node) {
        if (result.error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    result.node->dumpTree();
    if (auto& timeline = result.timeline) {
        timeline->startWithTarget(result.node.get());
        timeline->setTimeSpeed(size % 2 ? 0.5 : 3.0);
        timeline->gotoFrameAndPlay(static_cast<int>(size % 7), size % 3 != 0);
        for (double dt : {0.0, 1.0 / 60, 0.25, 7.0, 1e9}) timeline->step(dt);
        timeline->stop();
    }
    return 0;
}

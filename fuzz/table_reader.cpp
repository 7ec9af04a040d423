// Arbitrary bytes as any one of the table files, read by its manager as at start-up. An input is
// the file's name on the first line, then the file's bytes; a name that is no table picks one.
// The bytes are the downloaded copy, which wins over the packaged one; the other files of the
// manager are the packaged ones. A table that breaks the format stops the load through the
// game's assertion; anything else escaping the reader is a finding.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/AssertionFailure.h"
#include "app/SheetManager/ConfigSheetLoader.h"
#include "host/FileUtils.h"
#include "host/Log.h"
#include "runner/FailureWatch.h"
#include "runner/HostWorld.h"

namespace {

// The host with the packaged tables, and which load step reads which file, learnt once from the
// log of each step.
class TableWorld {
  public:
    TableWorld() : world_(runner::HostSettings{}) {
        const std::string_view loaded = "getDataSourceString ";
        for (size_t step = 0; step < harbor::configSheetStepCount(); ++step) {
            host::CapturingLog log;
            harbor::loadConfigSheetStep(step);
            harbor::destroyConfigSheetStep(step);
            for (const std::string& line : log.lines())
                if (line.rfind(loaded, 0) == 0) {
                    const std::string file =
                        line.substr(loaded.size(), line.find(' ', loaded.size()) - loaded.size());
                    if (stepOf_.emplace(file, step).second) files_.push_back(file);
                }
        }
        downloaded_ = host::FileUtils::getInstance().getWritablePath() + "harbor_t1/config/";
        std::filesystem::create_directories(downloaded_);
    }

    void read(std::string_view input) {
        const size_t end = input.find('\n');
        const std::string name(input.substr(0, end));
        const std::string_view bytes =
            end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        auto it = stepOf_.find(name);
        const std::string& file =
            it != stepOf_.end() ? it->first : files_[std::hash<std::string>{}(name) % files_.size()];
        const size_t step = stepOf_.at(file);

        const std::string path = downloaded_ + file;
        host::FileUtils::getInstance().writeStringToFile(std::string(bytes), path);
        try {
            harbor::loadConfigSheetStep(step);
        } catch (const harbor::AssertionFailure&) {
            // The table is not one the game can use: the load stops, as at start-up.
        }
        harbor::destroyConfigSheetStep(step);
        std::filesystem::remove(path);
    }

  private:
    runner::FailureWatch quiet_;
    runner::HostWorld world_;
    std::map<std::string, size_t> stepOf_;
    std::vector<std::string> files_;
    std::string downloaded_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TableWorld world;
    world.read({reinterpret_cast<const char*>(data), size});
    return 0;
}

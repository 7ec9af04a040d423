#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace runner {

// How the host is set up for a run.
struct HostSettings {
    std::string resDir = HARBOR_RES_DIR;  // packaged resources
    std::string tablesDir;                // packaged tables; empty: resDir + "config/"
    std::string writableDir;              // empty: a fresh temporary folder, removed at the end
    std::string layoutsDir;               // empty: "layout/" under resDir
    bool localSheet = false;
    std::optional<uint64_t> seed;
};

// The host services every run sets up alike: the file utilities on the packaged resources, the
// writable folder, the store, the service object, the random source, an empty request writer
// and the message entry as the net's sink. All put back when the run ends, the client's state
// (the player state root, its managers and tables) first.
class HostServices {
  public:
    explicit HostServices(const HostSettings& settings);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    const std::string& writableDir() const { return writableDir_; }

    // For a process about to end without tearing down: flushes the store into a given writable
    // folder, or removes the temporary one, the things the system would not do for us.
    void finishBeforeExit();

  private:
    std::string writableDir_;
    bool ownsWritable_ = false;
};

}  // namespace runner

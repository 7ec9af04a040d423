#pragma once

namespace runner {

// Long runs (the fuzzer, the soak) start the client with a login snapshot. While the client does
// not read the snapshot yet (its period stays 0), this stands in for the part the building clock
// and the building replies need: the period and a fresh ground record for each ground of it, as
// the snapshot would leave them. Once the client reads the snapshot itself this does nothing.
class SnapshotStandIn {
  public:
    // Call right after each login snapshot was delivered. True when it stood in.
    bool afterSnapshot(int period);

  private:
    bool standingIn_ = false;
    bool decided_ = false;
};

}  // namespace runner

#pragma once
#include <string>

namespace host {

// What the host shows and plays, reported as it happens (the scenario transcript listens here).
class HostObserver {
public:
    virtual ~HostObserver() = default;
    virtual void onToast(const std::string& text) {}
    virtual void onMusic(const std::string& path, bool loop, double volume) {}
    virtual void onSound(const std::string& path, bool loop, double volume, int id) {}
    virtual void onStopSound(int id) {}
    virtual void onPresent(const std::string& className) {}
    virtual void onDismiss(const std::string& className) {}
};

}  // namespace host

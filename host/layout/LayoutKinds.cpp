/*
 * Holds one table from kind name to the functions that make and fill such a node. The first
 * getInstance() call builds it, adding the scene kinds and then the widget kinds, so a later entry
 * of the same name wins.
 */
#include "host/layout/LayoutKinds.h"

#include "host/layout/KindEntries.h"
#include "host/layout/LayoutProperties.h"
#include "host/scene/Node.h"

namespace host {

LayoutKinds& LayoutKinds::getInstance() {
    static LayoutKinds instance;
    return instance;
}

LayoutKinds::LayoutKinds() {
    // The table is passed in, because getInstance() must not be entered again while its static is
    // being built.
    addSceneKinds(*this);
    addWidgetKinds(*this);
}

void LayoutKinds::add(const std::string& name, Kind kind) {
    kinds_[name] = std::move(kind);
}

const LayoutKinds::Kind* LayoutKinds::find(const std::string& name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
}

std::vector<std::string> LayoutKinds::names() const {
    std::vector<std::string> out;
    for (const auto& [name, kind] : kinds_) out.push_back(name);
    return out;
}

}  // namespace host

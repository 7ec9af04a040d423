#pragma once

namespace host {

class LayoutKinds;

// The entries of the kind table, by family.
void addSceneKinds(LayoutKinds& kinds);
void addWidgetKinds(LayoutKinds& kinds);

}  // namespace host

#include "host/layout/KindEntries.h"
#include "host/layout/LayoutKinds.h"
#include "host/layout/LayoutProperties.h"

namespace host {

void addWidgetKinds(LayoutKinds& kinds) {}

}  // namespace host

#include "host/Frame.h"

#include "host/NetManager.h"

namespace host {

void runOneFrame(double dt) { NetManager::getInstance()->poll(); }

}  // namespace host

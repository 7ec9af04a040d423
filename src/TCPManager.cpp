#include "TCPManager.h"

#include "host/Log.h"

namespace harbor {

void __TCPRequestReceived(const std::string& jsonText, int actionId) {
    host::log("__TCPRequestReceived Success, actionId = " + std::to_string(actionId));
    host::log(jsonText);
}

}  // namespace harbor

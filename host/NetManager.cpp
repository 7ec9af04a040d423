#include "host/NetManager.h"

#include "host/Log.h"
#include "host/RequestWriter.h"

namespace host {

NetManager* NetManager::getInstance() {
    static NetManager instance;
    return &instance;
}

void NetManager::requestSendData() {
    const Request& request = RequestWriter::getInstance()->request();
    if (!transport_) {
        log("NetManager: no connection, request dropped: " + request.toJson());
        return;
    }
    // Copy first: a transport must not see the writer change under it.
    Request copy = request;
    transport_->send(copy);
}

void NetManager::poll() {
    if (!transport_ || !sink_) return;
    transport_->poll(sink_);
}

}  // namespace host

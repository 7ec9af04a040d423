/*
 * Keeps each request before calling the hook, so the hook already finds it in the list.
 */
#include "host/Transport.h"

namespace host {

void RecordingTransport::send(const Request& request) {
    sent_.push_back(request);
    if (onSend) onSend(request);
}

}  // namespace host

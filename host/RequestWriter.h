#pragma once
#include <cstdint>
#include <string>

#include "host/Request.h"

namespace host {

// The one shared request being written. Fields keep their names, kinds and order.
class RequestWriter {
public:
    static RequestWriter* getInstance();
    // Empties the shared request.
    static void resetData();

    void writeInt32(const std::string& key, int32_t value);
    void writeString(const std::string& key, const std::string& text);

    const Request& request() const { return request_; }

private:
    RequestWriter() = default;
    Request request_;
};

}  // namespace host

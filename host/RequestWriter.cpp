/*
 * Each write appends a field to the one shared request, which keeps growing until resetData
 * empties it, and a repeated key is kept as a separate field.
 */
#include "host/RequestWriter.h"

namespace host {

RequestWriter* RequestWriter::getInstance() {
    static RequestWriter instance;
    return &instance;
}

void RequestWriter::resetData() { getInstance()->request_.fields.clear(); }

void RequestWriter::writeInt32(const std::string& key, int32_t value) {
    request_.fields.push_back({key, RequestField::Kind::Int32, value, {}});
}

void RequestWriter::writeString(const std::string& key, const std::string& text) {
    request_.fields.push_back({key, RequestField::Kind::String, 0, text});
}

}  // namespace host

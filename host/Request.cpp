/*
 * Looks up request fields by a linear scan and turns them into JSON in two shapes, an object for
 * the wire and a list of pairs.
 */
#include "host/Request.h"

#include <nlohmann/json.hpp>

namespace host {

// With repeated keys the first field wins here, while in toWireJson the last value wins at the
// first one's position.
const RequestField* Request::find(const std::string& key) const {
    for (const auto& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

int32_t Request::actionId() const {
    const RequestField* f = find("ActionId");
    return f && f->kind == RequestField::Kind::Int32 ? f->intValue : 0;
}

std::string Request::toWireJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& f : fields) {
        if (f.kind == RequestField::Kind::Int32)
            out[f.key] = f.intValue;
        else
            out[f.key] = f.textValue;
    }
    // The replace handler keeps invalid UTF-8 in a text from throwing.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Request::toJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& f : fields) {
        if (f.kind == RequestField::Kind::Int32)
            out.push_back({f.key, f.intValue});
        else
            out.push_back({f.key, f.textValue});
    }
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace host

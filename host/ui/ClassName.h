#pragma once
#include <string>

namespace host {

class Node;

// The class name of a node's dynamic type without its namespace ("MailsLayer" for a
// harbor::MailsLayer): what the screen stack reports for a presented layer.
std::string classNameOf(const Node& node);

}  // namespace host

#pragma once

namespace host {
class Node;
}  // namespace host

namespace harbor {

// The head of a chat row and of a friend in the private page: always the default portrait at
// 0.6, cut to the round shape of the button picture, added into `iconNode`.
void addChatHead(host::Node& iconNode);

}  // namespace harbor

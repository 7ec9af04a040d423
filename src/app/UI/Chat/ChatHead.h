#pragma once

namespace host {
class Node;
}  // namespace host

namespace harbor {

// The head of a chat row and of a friend in the private page: always the default portrait at
// 0.6, cut to the round shape of the button picture, added into `iconNode`.
void addChatHead(host::Node& iconNode);
// The default portrait at `scale`, cut to the shape of the picture `shapeFrame`, added into
// `iconNode`.
void addClippedHead(host::Node& iconNode, const char* shapeFrame, double scale);

}  // namespace harbor

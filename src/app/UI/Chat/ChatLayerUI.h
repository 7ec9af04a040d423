#pragma once
#include "app/CommonEnum.h"
#include "app/LiveInstance.h"

namespace harbor {

// The chat screen as the chat state reaches it: the chat screen derives from this and is the
// instance from its creation until it closes. Until there is one, no chat screen is open.
class ChatLayerUI : public LiveInstance<ChatLayerUI> {
  public:
    virtual ~ChatLayerUI() = default;

    // The EChatChannel of the selected tab; the screen opens on the public channel.
    int _chooseTag = EChatChannel::EChatChannelPublic;
};

}  // namespace harbor

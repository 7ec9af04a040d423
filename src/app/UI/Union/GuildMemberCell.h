#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "app/Data/UnionMemberConfig.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Text;
}  // namespace host

namespace harbor {

// One member of the union page's list: head, name, rank and when the member was last online.
// Touches go through it to the list.
class GuildMemberCell : public baseLayer {
  public:
    static inline ResourceFilename<GuildMemberCell> RESOURCE_FILENAME{"GuildMemberCell.csb"};
    static std::shared_ptr<GuildMemberCell> create() { return createView<GuildMemberCell>(); }

    // "在线" within the last minute, else the minutes or above an hour the hours, rounded up.
    static std::string onlineStateText(int64_t offlineSeconds);

    void onCreate() override;
    void setData(const UnionMemberConfig& member);

    host::Node* _headNode = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _professionText = nullptr;
    host::Text* _stateText = nullptr;
};

}  // namespace harbor

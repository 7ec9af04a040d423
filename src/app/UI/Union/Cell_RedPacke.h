#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// One red packet: the giver, the shares left, and its state or the time it stays open. Touches go
// through it to the list.
class Cell_RedPacke : public baseLayer {
  public:
    static inline ResourceFilename<Cell_RedPacke> RESOURCE_FILENAME{"Cell_RedPacke.csb"};
    static std::shared_ptr<Cell_RedPacke> create() { return createView<Cell_RedPacke>(); }

    void onCreate() override;
    // Draws _redPackageData.
    void setupUI();

    int64_t getRUID() const;
    bool isOpened() const;
    bool isSoldOut() const;
    bool isTimeOut() const;
    bool canOpen() const { return !isOpened() && !isSoldOut() && !isTimeOut(); }

    // The packet as the server sent it.
    nlohmann::json _redPackageData;

    host::Node* _headNode = nullptr;
    host::Text* _nameText = nullptr;
    host::Text* _playerLevelText = nullptr;
    host::Text* _countText = nullptr;
    host::Sprite* _packageSprite = nullptr;
    host::Sprite* _openSprite = nullptr;
    host::Sprite* _diamondSprite = nullptr;
    host::Sprite* _statusSprite = nullptr;
    host::Text* _statusText = nullptr;
    host::Text* _timeText = nullptr;

  private:
    // A number of the packet; 0 when missing or not a number.
    double number(const char* key) const;
    void showState(const char* label, const char* text, const host::Color4B& color, bool gray);
};

}  // namespace harbor

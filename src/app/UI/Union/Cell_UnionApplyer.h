#pragma once
#include <cstdint>
#include <memory>

#include "app/Data/UnionMemberConfig.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace harbor {

// One applicant: name, accept and refuse. Whether the player may answer is read once, when the
// row is made. Touches go through it to the list.
class Cell_UnionApplyer : public baseLayer {
  public:
    static inline ResourceFilename<Cell_UnionApplyer> RESOURCE_FILENAME{"Cell_UnionApplyer.csb"};
    static std::shared_ptr<Cell_UnionApplyer> create() { return createView<Cell_UnionApplyer>(); }

    void onCreate() override;
    void setApplyerData(const UnionMemberConfig& applicant);

    host::Text* _nameText = nullptr;
    host::Button* _agreeBtn = nullptr;
    host::Button* _refuseBtn = nullptr;

  private:
    // Sends the answer when the player may give it, else the toast.
    void answer(bool agree) const;

    bool _bCanManage = false;
    int64_t _unionId = 0;
    int64_t _applyerId = 0;
};

}  // namespace harbor

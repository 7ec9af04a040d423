#pragma once
#include <string>

#include "app/UI/BaseComponent/NodeArray.h"
#include "packages/mvc/CellBase.h"

namespace harbor {

// The base of the cell chain (CellBase): array binding by tag mod 100.
class baseCell : public CellBase {
  public:
    template <typename T>
    void bindNodeArrayByName(const std::string& name, NodeArray<T>& array) {
        bindNodeArray(requireLayout(), name, array, 100);
    }

    void onCreate() override;

  private:
    const host::Node& requireLayout() const;
};

}  // namespace harbor

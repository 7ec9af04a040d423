#pragma once
#include <cstddef>
#include <memory>

#include "host/scene/Node.h"

namespace host {

// A row holder of a table view: a plain node the data source fills with its row widget. The
// table places it by its lower-left corner and gives it its index while it is in use.
class TableViewCell : public Node {
  public:
    static constexpr ptrdiff_t INVALID_INDEX = -1;

    static std::shared_ptr<TableViewCell> create() { return std::make_shared<TableViewCell>(); }
    const char* kind() const override { return "TableViewCell"; }

    ptrdiff_t getIdx() const { return idx_; }
    void setIdx(ptrdiff_t idx) { idx_ = idx; }
    void reset() { idx_ = INVALID_INDEX; }

  private:
    ptrdiff_t idx_ = INVALID_INDEX;
};

}  // namespace host

#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/ui/BaseCell.h"
#include "packages/mvc/LayoutView.h"

namespace harbor {

// The view base of the cell chain: like ViewBase it attaches the concrete class's layout before
// onCreate(), but it hears no node events, reads the file by its bare name (through the search
// paths, not the layout folder) and logs each step of its construction. Made by createView<T>().
class CellBase : public LayoutView<host::BaseCell> {
  public:
    explicit CellBase(std::any app = {}, std::optional<std::string> name = {});

    static std::shared_ptr<CellBase> create() = delete;

    // The constructor's name argument; it hides the node name getter (host::Node::getName()).
    const std::optional<std::string>& getName() const { return name_; }
    // By the bare file name.
    void createResoueceNode(const std::string& resourceFilename) override;

  private:
    template <typename T>
    friend std::shared_ptr<T> createView();
    void construct(const std::string* resourceFilename, const std::function<void()>& bind);
};

}  // namespace harbor

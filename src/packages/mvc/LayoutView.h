#pragma once
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <initializer_list>

#include "app/AssertionFailure.h"
#include "host/ui/BindNode.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceNode.h"

namespace harbor {

// What the two view bases share over their host node: the constructor's arguments, the layout
// root and the binding of its children. `label` names the base in its assertion messages.
template <typename HostNode>
class LayoutView : public HostNode {
  public:
    const std::any& getApp() const { return app_; }
    host::Node* getResourceNode() const { return resourceNode_.get(); }

    // Replaces the layout root by the file `resourceFilename`.
    virtual void createResoueceNode(const std::string& resourceFilename) = 0;
    template <typename Owner>
    void createResoueceBinding(const ResourceBinding<Owner>& binding) {
        requireResourceNode(getResourceNode(), label_);
        applyResourceBinding(*resourceNode_, static_cast<Owner&>(*this), binding);
    }

    // The first layout node named `name`, as the kind the view uses it as; a missing layout, a
    // missing node or one of another kind is a programming error of the layout.
    template <typename T = host::Node>
    T* bindRequiredNode(const std::string& name) const {
        requireResourceNode(getResourceNode(), label_);
        T* node = host::bindNodeByName<T>(getResourceNode(), name);
        HARBOR_ASSERT(node != nullptr,
                      std::string(label_) + ":bindRequiredNode() - no node \"" + name + "\" of its kind");
        return node;
    }

    // One widget a view binds: the layout name and the field that takes the node, as its kind.
    struct RequiredNode {
        std::string_view name;
        void* field;
        bool (*assign)(void* field, host::Node* node);  // false when the node is not of the kind
    };
    template <typename T>
    static RequiredNode requiredNode(std::string_view name, T*& field) {
        return {name, &field, [](void* f, host::Node* node) {
                    return (*static_cast<T**>(f) = host::nodeAs<T>(node)) != nullptr;
                }};
    }

    // bindRequiredNode for each of `nodes`, in one walk of the layout: a widget made for every
    // ground of the city binds its many children without a search per name.
    void bindRequiredNodes(std::initializer_list<RequiredNode> nodes) const {
        requireResourceNode(getResourceNode(), label_);
        std::vector<std::string_view> names;
        names.reserve(nodes.size());
        for (const RequiredNode& n : nodes) names.push_back(n.name);
        std::vector<host::Node*> found(nodes.size());
        host::bindNodesByName(getResourceNode(), names, found);
        size_t i = 0;
        for (const RequiredNode& n : nodes) {
            const bool fits = n.assign(n.field, found[i++]);
            HARBOR_ASSERT(fits, std::string(label_) + ":bindRequiredNode() - no node \"" + std::string(n.name) +
                                    "\" of its kind");
        }
    }

    // Construction ends here; every view class overrides it.
    virtual void onCreate() {}

  protected:
    LayoutView(const char* label, std::any app, std::optional<std::string> name)
        : app_(std::move(app)), name_(std::move(name)), label_(label) {}

    void loadResourceNode(const std::string& fileName, const std::function<host::LayoutLoadResult()>& load) {
        replaceResourceNode(*this, resourceNode_, label_, fileName, load);
    }

    std::any app_;
    std::optional<std::string> name_;
    std::shared_ptr<host::Node> resourceNode_;

  private:
    const char* label_;
};

}  // namespace harbor

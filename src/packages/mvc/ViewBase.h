#pragma once
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/ui/BaseLayer.h"
#include "packages/mvc/LayoutView.h"

namespace harbor {

// The view base of every screen: a host layer whose node events reach the dispatchers onEnter_ ...
// onCleanup_, and whose layout (the concrete class's RESOURCE_FILENAME, loaded from the host's
// layout folder) is attached before onCreate() runs. Views are made by createView<T>() only.
class ViewBase : public LayoutView<host::BaseLayer> {
  public:
    explicit ViewBase(std::any app = {}, std::optional<std::string> name = {});

    // Each view class declares its own create() (see createView); the host layer's would make a
    // bare layer.
    static std::shared_ptr<ViewBase> create() = delete;

    const std::optional<std::string>& getNameEx2() const;
    // From the host's layout folder.
    void createResoueceNode(const std::string& resourceFilename) override;
    // Shows the view alone in a new scene named after name_. The host changes scenes at once, so
    // the transition and its time are not played.
    ViewBase* showWithScene(const std::string& transition = "", double time = 0, const std::any& more = {});

    // The node-event dispatchers; baseLayer routes them to its hooks.
    virtual void onEnter_() {}
    virtual void onExit_() {}
    virtual void onEnterTransitionFinish_() {}
    virtual void onExitTransitionStart_() {}
    virtual void onCleanup_() {}

  protected:
    void onNodeEnter() override;
    void onNodeExit() override;
    void onNodeEnterTransitionFinished() override;
    void onNodeExitTransitionStarted() override;
    void onNodeCleanup() override;

  private:
    template <typename T>
    friend std::shared_ptr<T> createView();
    void construct(const std::string* resourceFilename, const std::function<void()>& bind);
};

}  // namespace harbor

#pragma once
#include <functional>
#include <string>

#include "app/ObserverOwner.h"
#include "app/UI/BaseComponent/NodeArray.h"
#include "host/ui/BindNode.h"
#include "packages/mvc/ViewBase.h"

namespace harbor {

// The base of every screen class. A screen declares its layout and its factory,
//
//     static inline ResourceFilename<MailsLayer> RESOURCE_FILENAME{"MailsLayer.csb"};
//     static std::shared_ptr<MailsLayer> create() { return createView<MailsLayer>(); }
//
// binds its widgets in onCreate(), subscribes in onEnter() and unsubscribes in onExit(), calling
// the base hook first. A screen is an observer owner: Net_Add_Observer(this, ...) in onEnter,
// Net_Remove_Observer(this) in onExit.
class baseLayer : public ViewBase, public ObserverOwner {
  public:
    using Callback = std::function<void(baseLayer*)>;

    // The layout's nodes named `name` at index tag mod 100 (mod 10000 for the second form).
    template <typename T>
    void bindNodeArrayByName(const std::string& name, NodeArray<T>& array) {
        bindNodeArray(requireLayout("bindNodeArrayByName"), name, array, 100);
    }
    template <typename T>
    void bindNodeArrayByName2(const std::string& name, NodeArray<T>& array) {
        bindNodeArray(requireLayout("bindNodeArrayByName2"), name, array, 10000);
    }

    void onCreate() override {}
    // The fixed enter animation of the _ACT_ nodes that are set; subclasses call it.
    void doEnterAction();

    // Hooks; the base ones do nothing.
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onEnterTransitionFinish() {}
    virtual void onExitTransitionStart() {}
    virtual void onCleanup() {}

    // Node events: the hook, then its callback when set.
    void onEnter_() override;
    void onExit_() override;
    void onEnterTransitionFinish_() override;
    void onExitTransitionStart_() override;
    void onCleanup_() override;

    Callback onEnterCallback_;
    Callback onExitCallback_;
    Callback onEnterTransitionFinishCallback_;
    Callback onExitTransitionStartCallback_;
    Callback onCleanupCallback_;

    // Nodes of the layout that doEnterAction moves in: from above, below, the left, the right,
    // and the one that pops in the centre. nullptr for none.
    host::Node* _ACT_TopNode = nullptr;
    host::Node* _ACT_BottomNode = nullptr;
    host::Node* _ACT_LeftNode = nullptr;
    host::Node* _ACT_RightNode = nullptr;
    host::Node* _ACT_CenterNode = nullptr;

  private:
    // The layout root; without one the binders are a programming error.
    const host::Node& requireLayout(const char* operation) const;
};

}  // namespace harbor

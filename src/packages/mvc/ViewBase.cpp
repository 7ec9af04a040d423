/*
 * Builds a screen view in a fixed order, shows it in a scene of its own and passes the host's node
 * events on to overridable handlers. For a view with a layout file, loading comes first, then
 * binding, then onCreate(). Each node event runs the host layer's step before the view's handler.
 */
#include "packages/mvc/ViewBase.h"

#include "host/Log.h"
#include "host/UIManager.h"
#include "host/ui/TScene.h"

namespace harbor {

ViewBase::ViewBase(std::any app, std::optional<std::string> name)
    : LayoutView("ViewBase", std::move(app), std::move(name)) {}

// A null file name skips the binding too, as no layout was loaded to bind to; onCreate() still
// runs.
void ViewBase::construct(const std::string* resourceFilename, const std::function<void()>& bind) {
    if (resourceFilename) {
        createResoueceNode(*resourceFilename);
        if (bind) bind();
    }
    onCreate();
}

const std::optional<std::string>& ViewBase::getNameEx2() const {
    host::log("ViewBase:getNameEx2() - " + name_.value_or("nil"));
    return name_;
}

void ViewBase::createResoueceNode(const std::string& resourceFilename) {
    loadResourceNode(resourceFilename,
                     [&] { return host::LayoutLoader::getInstance()->loadLayout(resourceFilename); });
}

ViewBase* ViewBase::showWithScene(const std::string& transition, double time, const std::any& more) {
    setVisible(true);
    // Keeps the view alive when the parent it is removed from holds the last reference to it.
    auto self = shared();
    if (getParent()) removeFromParent(false);
    auto scene = host::TScene::create();
    scene->setName(name_.value_or(""));
    scene->addChild(self);
    host::UIManager::getInstance()->replaceScene(scene);
    return this;
}

void ViewBase::onNodeEnter() {
    host::BaseLayer::onNodeEnter();
    onEnter_();
}

void ViewBase::onNodeExit() {
    host::BaseLayer::onNodeExit();
    onExit_();
}

void ViewBase::onNodeEnterTransitionFinished() {
    host::BaseLayer::onNodeEnterTransitionFinished();
    onEnterTransitionFinish_();
}

void ViewBase::onNodeExitTransitionStarted() {
    host::BaseLayer::onNodeExitTransitionStarted();
    onExitTransitionStart_();
}

void ViewBase::onNodeCleanup() {
    host::BaseLayer::onNodeCleanup();
    onCleanup_();
}

}  // namespace harbor

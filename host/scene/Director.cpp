/*
 * Switches scenes, paces a frame and draws the tree. All three share scene_: a frame's timers and
 * actions may replace the scene, and the drawing that follows reads whichever is running by then.
 * visit walks the tree recursively, handing each node's world map and unrounded opacity to its
 * children.
 */
#include "host/scene/Director.h"

#include <cmath>

#include "host/Log.h"
#include "host/scene/ActionManager.h"
#include "host/scene/Node.h"
#include "host/scene/ReleasePool.h"
#include "host/scene/Renderer.h"
#include "host/scene/Scheduler.h"

namespace host {

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Scheduler* Director::getScheduler() const {
    return Scheduler::getInstance();
}

ActionManager* Director::getActionManager() const {
    return ActionManager::getInstance();
}

void Director::replaceScene(std::shared_ptr<Node> scene) {
    if (scene == scene_) return;
    if (scene && scene->getParent()) {
        log("Director::replaceScene: a node with a parent cannot be the running scene");
        return;
    }
    ReleasePool::Guard guard;
    std::shared_ptr<Node> old = std::move(scene_);
    // Set before any hook runs, so an exit hook that asks for the running scene already gets the
    // new one.
    scene_ = scene;
    if (old) {
        old->exitTransitionStartedTree();
        old->exitTree();
        old->cleanupTree();
        ReleasePool::getInstance()->keep(std::move(old));
    }
    if (scene) {
        scene->enterTree();
        // An enter hook may have replaced this scene again, which ends its running; the second
        // event is then skipped.
        if (scene->isRunning()) scene->enterTransitionFinishedTree();
    }
}

void Director::beginFrame() {
    ++frames_;
    frameBegun_ = true;
    Scheduler::getInstance()->beginFrame();
    ActionManager::getInstance()->beginFrame();
}

void Director::runFrame(double dt) {
    ReleasePool::Guard guard;
    // Begins the frame only if the caller has not, so it is counted once either way.
    if (!frameBegun_) beginFrame();
    frameBegun_ = false;
    // The negated test also catches NaN; such a frame still runs, with no time passed.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    Scheduler::getInstance()->update(dt);
    ActionManager::getInstance()->update(dt);
    if (renderer_) drawScene(*renderer_);
}

void Director::drawScene(Renderer& renderer) const {
    renderer.beginFrame();
    if (scene_) visit(renderer, *scene_, AffineTransform::identity(), 255, false);
    renderer.endFrame();
}

void Director::visit(Renderer& renderer, const Node& node, const AffineTransform& parent,
                     double parentOpacity, bool cascade) {
    if (!node.isVisible()) return;
    AffineTransform world = parent * node.getNodeToParentTransform();
    // Rounded once at the end, as Node::getDisplayedOpacity does.
    double opacity = cascade ? node.getOpacity() * parentOpacity / 255.0 : node.getOpacity();
    const auto& children = node.getChildren();
    size_t i = 0;
    const bool passOn = node.isCascadeOpacityEnabled();
    // The walk relies on z order: children below 0 are drawn behind the node and the rest, from
    // the same index on, in front.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        visit(renderer, *children[i], world, opacity, passOn);
    // With cascade, 128 under 128 is 64.25: drawn as 64, handed on as 64.25.
    renderer.drawNode(node, world, static_cast<uint8_t>(std::lround(opacity)));
    for (; i < children.size(); ++i) visit(renderer, *children[i], world, opacity, passOn);
}

void Director::reset() {
    {
        ReleasePool::Guard guard;
        replaceScene(nullptr);
        Scheduler::getInstance()->reset();
        ActionManager::getInstance()->reset();
    }
    ReleasePool::getInstance()->drain();
    renderer_ = nullptr;
    frameBegun_ = false;
}

}  // namespace host

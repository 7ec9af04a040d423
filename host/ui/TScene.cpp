/*
 * Creates the main scene's root node and sizes it to the Director's window.
 */
#include "host/ui/TScene.h"

#include "host/scene/Director.h"

namespace host {

std::shared_ptr<TScene> TScene::create() {
    return std::make_shared<TScene>();
}

TScene::TScene() {
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace host

/*
 * Creates a new MainScene and swaps it in for the current scene; the end line is logged only if
 * both steps return.
 */
#include "EntryGuard.h"
#include "app/UI/Layers/MainScene.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "main.h"

namespace harbor {

void PushMainScene() {
    runEntryGuarded("PushMainScene", [] {
        host::log("PushMainScene : begin");
        host::UIManager::getInstance()->replaceScene(MainScene::createScene());
        host::log("PushMainScene : end");
    });
}

}  // namespace harbor

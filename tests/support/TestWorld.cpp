/*
 * Drives the client under test against a scripted server and reads back what the player would
 * notice, such as layers, toasts and sounds. The constructor installs the server as the network
 * transport, so it is in place before the client starts. Messages enter through `deliver`, which
 * also plays out the answers the server has queued; time moves through `frames` and `advance`.
 */
#include "support/TestWorld.h"

#include <stdexcept>

#include "app/CommonDef.h"
#include "host/NetManager.h"
#include "host/UIManager.h"
#include "host/scene/Director.h"
#include "host/touch/NodeOrder.h"
#include "host/ui/ClassName.h"
#include "main.h"

namespace testing_world {

namespace {

// Rounds of answers one delivery may set off before the script is taken for a loop.
constexpr int kMaxAnswerRounds = 1000;

}  // namespace

TestWorld::TestWorld(runner::HostSettings settings) : world_(settings) {
    host::NetManager::getInstance()->setTransport(&server_);
}

void TestWorld::startClient() {
    harbor::main();
}

void TestWorld::enterGame(const std::string& snapshotText) {
    startClient();
    // The snapshot goes in after the client has started and before the main scene is pushed, so
    // that scene is built with the snapshot already delivered.
    deliver(snapshotText, harbor::K_SOCKET_SHAKEHAND_GAME);
    harbor::PushMainScene();
}

void TestWorld::deliver(const std::string& text, int actionId) {
    world_.deliver(text, actionId);
    // Handling an answer can make the client send another request, so rounds repeat until the
    // server has nothing pending. A script that settles in exactly 1000 rounds passes; one with
    // answers still pending after them throws instead of hanging the test.
    for (int round = 0; server_.hasPending(); ++round) {
        if (round == kMaxAnswerRounds) throw std::runtime_error("the scripted server answers without end");
        for (const ScriptedMessage& message : server_.takePending())
            world_.deliver(message.text, message.actionId);
    }
}

void TestWorld::frames(int count, double dt) {
    for (int i = 0; i < count; ++i) world_.frame(dt);
}

void TestWorld::advance(double seconds) {
    world_.advance(seconds);
}

const std::vector<std::string>& TestWorld::toasts() const {
    return host::UIManager::getInstance()->toasts();
}

size_t TestWorld::clickSounds() const {
    size_t n = 0;
    // Counts plays of this one sound file among the sounds the UI manager has recorded; other
    // paths are skipped.
    for (const auto& call : host::UIManager::getInstance()->sounds())
        if (call.path == "sound/Punch_Flesh_02.mp3") ++n;
    return n;
}

std::shared_ptr<host::Node> TestWorld::runEmptyScene() {
    auto scene = host::Node::create();
    host::Director::getInstance()->replaceScene(scene);
    return scene;
}

host::Node* TestWorld::find(const std::string& name) const {
    return host::findFrontmostByName(name);
}

std::vector<host::Node*> TestWorld::presentedLayers() const {
    return host::UIManager::getInstance()->getPresentedLayers();
}

std::vector<std::string> TestWorld::presented() const {
    std::vector<std::string> out;
    for (host::Node* layer : presentedLayers()) out.push_back(host::classNameOf(*layer));
    return out;
}

host::Node* TestWorld::topLayer() const {
    auto layers = presentedLayers();
    // The last presented layer is taken as the top one; with none presented the result is null, so
    // callers must check before using it.
    return layers.empty() ? nullptr : layers.back();
}

std::vector<std::string> fieldsOf(const host::Request& request) {
    std::vector<std::string> out;
    // Text values are quoted and integers are not, which keeps the kinds apart in comparisons: key
    // "id" gives id=7 for the integer 7 and id="7" for the text. Fields keep the order of the
    // request.
    for (const auto& f : request.fields)
        out.push_back(f.key + "=" +
                      (f.kind == host::RequestField::Kind::Int32 ? std::to_string(f.intValue)
                                                                 : "\"" + f.textValue + "\""));
    return out;
}

}  // namespace testing_world

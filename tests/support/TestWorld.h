#pragma once
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/Request.h"
#include "host/scene/Node.h"
#include "runner/HostWorld.h"
#include "support/FakeServer.h"

namespace testing_world {

// A whole host for one test: manual clock, a scripted server behind the link, a temporary
// writable folder and a captured log. Every test that touches host services builds one; it puts
// everything back, the client's state included.
class TestWorld {
  public:
    explicit TestWorld(runner::HostSettings settings = {});

    host::ManualClock& clock() { return world_.clock(); }
    host::CapturingLog& log() { return log_; }
    const std::string& writableDir() const { return world_.writableDir(); }
    FakeServer& server() { return server_; }

    // Starts the client as the host does, through the start-up entry `main`: the module load
    // list, then the player state root with every table and manager.
    void startClient();
    // Starts the client, logs in with the snapshot reply and shows the main scene, as the host
    // does at the start of a game.
    void enterGame(const std::string& snapshotText);

    // Delivers one server message through the client's message entry, then the server's answers
    // to what was sent meanwhile, and to what those sent, until nothing is due.
    void deliver(const std::string& text, int actionId);
    // Runs `count` frames of `dt` seconds; each frame first takes what the server has sent.
    void frames(int count, double dt = 1.0 / 60.0);
    // Runs frames of 1/60 s until `seconds` have passed.
    void advance(double seconds);

    const std::vector<host::Request>& sent() { return server_.sent(); }
    // The "ActionId" of each request sent, in order.
    std::vector<int> sentActions() const { return server_.sentActions(); }
    void clearSent() { server_.clear(); }
    const std::vector<std::string>& toasts() const;
    // How often the buttons' click sound has played.
    size_t clickSounds() const;

    // A fresh empty scene made the running one.
    std::shared_ptr<host::Node> runEmptyScene();

    // The player's finger (see runner::HostWorld): by the name of the front-most visible node,
    // or at a point of the design area.
    void tap(const std::string& name) { world_.tap(name); }
    void tapAt(double x, double y) { world_.tapAt({x, y}); }
    void drag(const std::string& name, double dx, double dy) { world_.drag(name, {dx, dy}); }
    void dragFrom(double x, double y, double dx, double dy) { world_.dragFrom({x, y}, {dx, dy}); }
    void type(const std::string& name, const std::string& text) { world_.type(name, text); }
    // The front-most visible, running node of that name, or nullptr.
    host::Node* find(const std::string& name) const;

    // The presented layers, bottom to top, and their class names.
    std::vector<host::Node*> presentedLayers() const;
    std::vector<std::string> presented() const;
    // The topmost presented layer, or nullptr.
    host::Node* topLayer() const;

  private:
    host::CapturingLog log_;
    FakeServer server_;  // outlives the host, which points at it until its end
    runner::HostWorld world_;
};

// Field list of a request as "KEY=value" texts, for compact comparisons.
std::vector<std::string> fieldsOf(const host::Request& request);

}  // namespace testing_world

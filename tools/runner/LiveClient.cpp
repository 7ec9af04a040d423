#include "runner/LiveClient.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "TCPManager.h"
#include "app/AssertionFailure.h"
#include "app/CommonDef.h"
#include "app/Data/UserData.h"
#include "host/Frame.h"
#include "host/Log.h"
#include "host/NetManager.h"
#include "main.h"

namespace runner {

LiveClient::LiveClient(const HostSettings& settings, const host::ServerLinkSettings& link)
    : previousClock_(host::setClock(&clock_)), services_(settings), transport_(link) {
    auto* net = host::NetManager::getInstance();
    net->setTransport(&transport_);
    net->setMessageSink([this](const std::string& text, int actionId) { onMessage(text, actionId); });
}

LiveClient::~LiveClient() {
    host::NetManager::getInstance()->setTransport(nullptr);
    host::setClock(previousClock_);
}

void LiveClient::onMessage(const std::string& text, int actionId) {
    harbor::__TCPRequestReceived(text, actionId);
    if (actionId != harbor::K_SOCKET_SHAKEHAND_GAME || mainScenePushed_) return;
    // The main scene needs the player's state, so it waits for an accepted login.
    const auto reply = nlohmann::json::parse(text, nullptr, false);
    const auto ret = reply.is_object() ? reply.find("ret") : reply.end();
    if (ret == reply.end() || !ret->is_number() || *ret != 1) {
        host::log("harbor: the login was not accepted, waiting for the next one");
        return;
    }
    // A snapshot the client could not take leaves nothing to show: a new connection logs in anew.
    if (!harbor::UserData::getInstance()->isLoginApplied()) {
        transport_.reconnect("the login failed");
        return;
    }
    mainScenePushed_ = true;
    harbor::PushMainScene();
}

int LiveClient::run(const std::function<bool()>& stop, std::ostream& errors) {
    using Steady = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(16667);
    try {
        harbor::main();
        for (int i = 0; i < harbor::CONFIG_SHEET_COUNT; ++i) harbor::LoadSheetScript();
        auto next = Steady::now();
        double last = clock_.now();
        while (!stop()) {
            const double now = clock_.now();
            host::runOneFrame(now - last);
            last = now;
            // A late frame is not made up for with a burst of short ones.
            next = std::max(next + period, Steady::now());
            std::this_thread::sleep_until(next);
        }
    } catch (const harbor::AssertionFailure& e) {
        errors << "harbor: stopped by an assertion: " << e.what() << '\n';
        return 1;
    }
    host::log("harbor: stopped");
    return 0;
}

}  // namespace runner

/*
 * Starts one whole client for the message fuzz target and plays scripts into it. The constructor
 * runs the client's main, delivers the login snapshot, pushes the main scene and aborts unless the
 * game is entered. Each play delivers the snapshot again, then the messages in order, and ends by
 * asking the failure watch that spans the whole run.
 */
#include "fuzz/support/ClientWorld.h"

#include <cstdio>
#include <cstdlib>

#include "app/CommonDef.h"
#include "app/GlobalFunction.h"
#include "host/UIManager.h"
#include "main.h"

namespace fuzzing {

// Adjacent raw literals join into one JSON text, so a piece must end where the next can follow.
// Ids recur across sections: 501 and 502 in MG are also UNIID entries, and 6101 and 6201 in EQ are
// also keys under "6" in GI.
const std::string kLoginSnapshot =
    R"({"ActionId":1001,"ret":1,"userdata":{)"
    R"("UserId":10001,"NickName":"harbor",)"
    R"("GIM":{"GI":{"1":{"1":500},"2":{"2":120000},"3":{"100":50,"101":3000,"102":800},)"
    R"("4":{"201":900,"301":400,"411":3,"450":1},"6":{"6101":1,"6201":2},"7":{"7001":4},"8":{"8001":2}},)"
    R"("PD":{"2":40,"101":25,"201":10,"301":5},"GIT":{"2":200000,"101":5000}},)"
    R"("BDM":{"CT":1,"MB":{)"
    R"("1":{"BUID":9001,"CID":1,"LV":3,"ST":0,"MG":[501],"WK":2},)"
    R"("2":{"BUID":9002,"CID":2,"LV":2,"ST":2,"MG":[],"WK":0},)"
    R"("3":{"BUID":9003,"CID":3,"LV":1,"ST":1,"MG":[502],"WK":1}},)"
    R"("LS":{"1":1,"2":2,"3":3,"4":1}},)"
    R"("TECM":{"MT":[101,102]},)"
    R"("MMM":{"MM":[)"
    R"({"UNIID":501,"MID":1001,"LV":5,"TL":1,"SL":2,"EQ":{"1":6101},"IBP":1},)"
    R"({"UNIID":502,"MID":1003,"LV":1,"TL":1,"SL":1,"EQ":{},"IBP":3},)"
    R"({"UNIID":503,"MID":1006,"LV":2,"TL":2,"SL":1,"EQ":{"2":6201},"IBP":0}]},)"
    R"("MSH":{"SBC":{"0":{"10101":1},"1":{"10111":2}},"SRC":{"0":1,"1":0}},)"
    R"("MTM":{"GI":{"450":2},"MTI":3,"DV":{"0":2,"1":1,"4":30},"DR":{"1":[1],"99":[1]}},)"
    R"("MACH":{"AR":{"1":[1],"2":[]}},)"
    R"("MUM":{"UNID":7001,"UNL":2,"CD":0,"AL":[],"US":false,"DL":[601],"RTC":[]}}})";

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

ClientWorld::ClientWorld() : world_(runner::HostSettings{}) {
    harbor::main();
    world_.deliver(kLoginSnapshot, harbor::K_SOCKET_SHAKEHAND_GAME);
    harbor::PushMainScene();
    world_.frame(kFrame);
    // A baseline the client refuses or a city that never opens would leave the handlers unreached.
    if (watch_.assertions() > 0 || watch_.observerFailures() > 0 || !harbor::isEnterGame()) {
        std::fprintf(stderr, "the fuzz world did not start: %s\n", watch_.firstFailure().c_str());
        std::abort();
    }
}

void ClientWorld::play(const std::vector<ScriptMessage>& messages) {
    world_.deliver(kLoginSnapshot, harbor::K_SOCKET_SHAKEHAND_GAME);
    for (const ScriptMessage& message : messages) {
        world_.deliver(message.text, message.actionId);
        world_.frame(kFrame);
    }
    world_.frame(1.0);
    // Runs within the same call as the messages, so the abort falls on the input that was being
    // played. The game's own assertions pass here, while in the constructor a single one ends the
    // run.
    checkHandlers();
    // What the host records for tests would grow over millions of inputs.
    world_.transport().clear();
    host::UIManager::getInstance()->clearToasts();
}

void ClientWorld::checkHandlers() const {
    if (watch_.unexpectedFailures() == 0) return;
    std::fprintf(stderr, "a handler failed on server data: %s\n", watch_.firstUnexpected().c_str());
    std::abort();
}

}  // namespace fuzzing

#include "main.h"

#include "TCPManager.h"
#include "app/Data/UserData.h"
#include "app/Headers.h"
#include "config.h"
#include "host/FileUtils.h"
#include "host/Log.h"

namespace harbor {

void main() {
    host::log("harbor: start");
    auto& files = host::FileUtils::getInstance();
    files.setPopupNotify(false);
    files.addSearchPath("src/");
    files.addSearchPath("sound/");  // music is asked for by bare file name

    // The engine settings come before every module; the host's engine is up already.
    config::loadConfig();
    loadTCPManager();
    loadHeaders();

    // Every observer of the state managers and of UserData is registered before the host
    // delivers the first message.
    UserData::create();
}

}  // namespace harbor

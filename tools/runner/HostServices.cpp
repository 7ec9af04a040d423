#include "runner/HostServices.h"

#include <cstdlib>
#include <filesystem>

#include "TCPManager.h"
#include "app/Data/UserData.h"
#include "app/GlobalFunction.h"
#include "host/EventDispatcher.h"
#include "host/FileUtils.h"
#include "host/KeyValueStore.h"
#include "host/NetManager.h"
#include "host/Random.h"
#include "host/RequestWriter.h"
#include "host/UIManager.h"
#include "host/layout/LayoutLoader.h"
#include "host/scene/Director.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/touch/TouchDispatcher.h"

namespace fs = std::filesystem;

namespace runner {

namespace {
std::string makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "harbor-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return (fs::temp_directory_path() / "harbor-run").string();
    return pattern;
}
}  // namespace

namespace {
// Ends the running scene and empties the scheduler, the actions and the resource caches.
void resetSceneGraph() {
    host::TouchDispatcher::getInstance()->reset();
    host::Director::getInstance()->reset();
    host::SpriteFrameCache::getInstance()->reset();
    host::ResourceManifest::getInstance()->reset();
    host::LayoutLoader::getInstance()->purgeCache();
}
}  // namespace

HostServices::HostServices(const HostSettings& settings) {
    resetSceneGraph();
    auto& files = host::FileUtils::getInstance();
    files.reset();
    files.setResourceRoot(settings.resDir);
    files.addSearchPath(settings.tablesDir.empty() ? "config/" : settings.tablesDir);
    // Effect animations are asked for by bare file name.
    files.addSearchPath(settings.layoutsDir.empty() ? "layout/effect/" : settings.layoutsDir + "/effect/");
    // So are the layouts of list cells.
    files.addSearchPath(settings.layoutsDir.empty() ? "layout/" : settings.layoutsDir + "/");
    if (settings.writableDir.empty()) {
        writableDir_ = makeTempDir();
        ownsWritable_ = true;
    } else {
        writableDir_ = settings.writableDir;
        std::error_code ec;
        fs::create_directories(writableDir_, ec);
    }
    files.setWritablePath(writableDir_);
    host::KeyValueStore::getInstance().reload();

    auto* ui = host::UIManager::getInstance();
    ui->reset();
    ui->setHostLocalSheet(settings.localSheet);
    ui->setCSBFileDir(settings.layoutsDir.empty() ? files.getResourceRoot() + "layout/"
                                                  : settings.layoutsDir);

    if (settings.seed) host::Random::getInstance().seed(*settings.seed);
    host::Random::getInstance().script({});

    host::RequestWriter::resetData();
    host::NetManager::getInstance()->setMessageSink(
        [](const std::string& text, int actionId) { harbor::__TCPRequestReceived(text, actionId); });
}

void HostServices::finishBeforeExit() {
    // A store in the run's own temporary folder goes with the folder: writing and syncing it
    // first would only cost the exit its longest wait.
    if (!ownsWritable_) {
        host::KeyValueStore::getInstance().flush();
        return;
    }
    std::error_code ec;
    fs::remove_all(writableDir_, ec);
    ownsWritable_ = false;
}

HostServices::~HostServices() {
    // The client first, while the host it stands on is still whole.
    harbor::UserData::destroyInstance();
    // The next run starts from the state of a fresh process: not yet in the game.
    harbor::loadGlobalFunction();
    resetSceneGraph();
    auto* net = host::NetManager::getInstance();
    net->setTransport(nullptr);
    net->setMessageSink(nullptr);
    host::UIManager::getInstance()->reset();
    host::EventDispatcher::getInstance().removeAllEventListeners();
    if (ownsWritable_) {
        std::error_code ec;
        fs::remove_all(writableDir_, ec);
    }
}

}  // namespace runner

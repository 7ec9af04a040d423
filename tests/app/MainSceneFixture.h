#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/UI/BaseComponent/ScreenRegistry.h"
#include "app/UI/BaseComponent/SetupUIScreen.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "app/UI/Layers/MainScene.h"
#include "host/ui/Button.h"
#include "main.h"
#include "packages/mvc/CreateView.h"
#include "support/MessageBuilders.h"
#include "support/SheetFiles.h"
#include "support/TestWorld.h"

namespace testing_world {

// A stand-in for a screen of another family: one open at a time, filled by setupUI(). Each
// number is a class of its own, with its own open instance.
template <int N>
class StandInScreen : public harbor::baseLayer, public harbor::SetupUIScreen {
  public:
    static std::shared_ptr<StandInScreen> create() { return harbor::createView<StandInScreen>(); }
    static StandInScreen* getInstance() { return instance; }
    ~StandInScreen() override {
        if (instance == this) instance = nullptr;
    }
    void onCreate() override { instance = this; }
    void setupUI() override { ++fills; }
    void destroy7() {
        if (instance == this) instance = nullptr;
        removeFromParent();
    }

    int fills = 0;
    static inline StandInScreen* instance = nullptr;
};

// The sample player with the main scene entered.
class MainSceneFixture : public ::testing::Test {
  protected:
    ~MainSceneFixture() override {
        for (const std::string& name : standIns_) harbor::ScreenRegistry::remove(name);
    }

    void start(LoginSnapshotBuilder snapshot = LoginSnapshotBuilder::sample()) {
        world.enterGame(snapshot.text());
        world.clearSent();
        world.log().clear();
        ASSERT_NE(harbor::MainScene::getInstance(), nullptr) << testing::PrintToString(world.log().lines());
    }
    static harbor::MainScene& scene() { return *harbor::MainScene::getInstance(); }

    void push(const BagChangeBuilder& change) {
        world.deliver(change.text(), harbor::K_SOCKET_CHANGE_BAG_ITEM);
    }

    // A tap on the middle of a node.
    void tapNode(const host::Node& node) {
        host::Vec2 middle =
            node.convertToWorldSpace({node.getContentSize().width / 2, node.getContentSize().height / 2});
        world.tapAt(middle.x, middle.y);
    }
    void tapTab(int tag) { tapNode(*harbor::nodeAt(scene()._bottomMenubutton, tag)); }

    // Puts a stand-in into the registry under a screen's name, for this test only.
    template <int N>
    void standIn(const std::string& name) {
        harbor::ScreenRegistry::addSingleton<StandInScreen<N>>(name);
        standIns_.push_back(name);
    }

    TestWorld world;
    SheetFiles files{world};

  private:
    std::vector<std::string> standIns_;
};

}  // namespace testing_world

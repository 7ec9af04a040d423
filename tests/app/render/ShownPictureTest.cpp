// What the picture shows beyond the node tree: the city's effect stand-ins and a disabled button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GroundScreenFixture.h"
#include "../MainSceneFixture.h"
#include "app/UI/Building/UpgradeBuildingLayer.h"
#include "app/UI/Event/CarNode.h"
#include "app/UI/Layers/CityMapLayer.h"
#include "host/render/PictureCache.h"
#include "host/render/SoftwareRenderer.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"

namespace {

using host::Color4B;
using host::Vec2;

// The drawn pixels of a node's box, every 10 points of its own space.
std::vector<Color4B> pixelsOf(host::SoftwareRenderer& renderer, const host::Node& node) {
    renderer.drawRunningScene();
    std::vector<Color4B> out;
    const host::Size& size = node.getContentSize();
    for (double x = 5; x < size.width; x += 10)
        for (double y = 5; y < size.height; y += 10) {
            Vec2 p = node.convertToWorldSpace({x, y});
            out.push_back(renderer.canvas().pixelAt(p.x, p.y));
        }
    return out;
}

bool same(const Color4B& a, const Color4B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Whether the node shows in the picture: its box changes where nothing covers it when it is
// hidden.
bool drawn(host::SoftwareRenderer& renderer, host::Node& node) {
    const std::vector<Color4B> with = pixelsOf(renderer, node);
    node.setVisible(false);
    const std::vector<Color4B> without = pixelsOf(renderer, node);
    node.setVisible(true);
    for (size_t i = 0; i < with.size(); ++i)
        if (!same(with[i], without[i])) return true;
    return false;
}

// The effect stand-ins under `root` whose picture begins with `prefix`.
std::vector<host::Sprite*> effects(const host::Node& root, const std::string& prefix) {
    std::vector<host::Sprite*> out;
    root.enumerateDescendants([&](host::Node& node) {
        auto* sprite = dynamic_cast<host::Sprite*>(&node);
        if (sprite && node.getName() == "_fx" && sprite->getTextureFile().rfind(prefix, 0) == 0 &&
            node.isVisibleInTree())
            out.push_back(sprite);
    });
    return out;
}

class ShownCity : public testing_world::MainSceneFixture {
  protected:
    host::SoftwareRenderer renderer;
};

TEST_F(ShownCity, TheFacesAndAMovingCarShowTheirPlaceholderBoxes) {
    start();
    world.frames(2);
    std::vector<host::Sprite*> faces = effects(*harbor::CityMapLayer::getInstance(), "effect/ani_");
    ASSERT_GE(faces.size(), 2u);  // the city hall and the farm of the sample city
    for (host::Sprite* face : faces) {
        EXPECT_EQ(face->getContentSize(), host::Size(200, 200)) << face->getTextureFile();
        EXPECT_TRUE(drawn(renderer, *face)) << face->getTextureFile();
    }

    // Path 1 starts at the foot of the map.
    scene()._scrollView->jumpToBottom();
    harbor::CityMapLayer::getInstance()->createCar(1, 1, 1);
    world.frames(2);
    std::vector<host::Sprite*> cars = effects(*harbor::CityMapLayer::getInstance(), "effect/car_1_");
    ASSERT_EQ(cars.size(), 1u);
    const Vec2 start = cars[0]->convertToWorldSpace({0, 0});
    EXPECT_TRUE(drawn(renderer, *cars[0]));
    world.advance(1.0);
    cars = effects(*harbor::CityMapLayer::getInstance(), "effect/car_1_");
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_NE(cars[0]->convertToWorldSpace({0, 0}), start) << "the car drives";
    EXPECT_TRUE(drawn(renderer, *cars[0]));
}

class ShownButton : public testing_world::GroundScreenFixture {
  protected:
    // A pixel of the upgrade button of the ground's upgrade screen, which is then closed.
    Color4B upgradeButtonPixel(int groundIdx, bool& enabled) {
        auto* screen = dynamic_cast<harbor::UpgradeBuildingLayer*>(open(groundIdx));
        if (!screen) throw std::logic_error("no upgrade screen");
        enabled = screen->_buildButton->isEnabled();
        renderer.drawRunningScene();
        const Vec2 p = screen->_buildButton->convertToWorldSpace({8, 8});  // clear of the rim and title
        Color4B pixel = renderer.canvas().pixelAt(p.x, p.y);
        world.tap("_closeButton");
        return pixel;
    }
    host::SoftwareRenderer renderer;
};

TEST_F(ShownButton, AnUpgradeButtonAtTheTopLevelIsDrawnGrey) {
    building(3, 3, 2, harbor::BuildingStatus::FINISH);
    start();
    bool hallEnabled = true, farmEnabled = false;
    const Color4B top = upgradeButtonPixel(1, hallEnabled);  // the city hall at its last level
    const Color4B farm = upgradeButtonPixel(3, farmEnabled);
    ASSERT_FALSE(hallEnabled);
    ASSERT_TRUE(farmEnabled);
    const host::Color3B own = host::PictureCache::placeholderColour("ui_anniu_2_0.png");
    EXPECT_TRUE(same(farm, {own.r, own.g, own.b, 255}));
    EXPECT_FALSE(same(top, farm));
    EXPECT_TRUE(top.r == top.g && top.g == top.b) << "grey";
}

}  // namespace

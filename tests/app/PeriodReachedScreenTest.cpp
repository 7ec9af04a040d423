/*
 * Checks the screen that appears once the server confirms a period upgrade: its title, the reward
 * row, the turning light, the close button and the graph of buildings merged in the new period.
 * Each test shapes the tables first, then reach() starts the scene, delivers the reply and hands
 * back the layer on top. The graph is found inside that layer's scroll view and flattened into
 * strings, so one comparison covers node kind, picture, position and order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PeriodFixture.h"
#include "app/GlobalFunction.h"
#include "app/UI/Layers/RewardFrameCell.h"
#include "app/UI/Period/ArrowFlowLayer.h"
#include "app/UI/Period/UpgradePeriodAchievementContainer.h"
#include "app/UI/Period/UpgradePeriodOverLayer.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {

using namespace harbor;
using testing_world::PeriodFixture;

class PeriodReachedScreen : public PeriodFixture {
  protected:
    // The upgrade's success reply, as the server sends it.
    UpgradePeriodOverLayer& reach() {
        start(snapshot);
        deliverUpgradeReply();
        auto* screen = dynamic_cast<UpgradePeriodOverLayer*>(world.topLayer());
        // A gtest ASSERT needs a function returning void, so a missing screen is reported by
        // throwing, which fails the test before a bad reference can be used.
        if (!screen) throw std::logic_error("no period reached screen on top");
        return *screen;
    }
    static UpgradePeriodAchievementContainer& graph(const UpgradePeriodOverLayer& screen) {
        for (const auto& child : screen._achievementScrollView->getInnerContainer()->getChildren())
            if (auto* g = dynamic_cast<UpgradePeriodAchievementContainer*>(child.get())) return *g;
        throw std::logic_error("no graph in the scroll view");
    }
    // What the graph draws, one text per node: "picture FILE at X,Y", "arrows N at X,Y",
    // "label TEXT at X,Y".
    static std::vector<std::string> drawing(const UpgradePeriodAchievementContainer& g) {
        auto at = [](const host::Node& node) {
            return " at " + numberText(node.getPositionX()) + "," + numberText(node.getPositionY());
        };
        // The entries follow getChildren(), so comparing them also pins the order of the nodes.
        std::vector<std::string> out;
        for (const auto& child : g.getChildren()) {
            host::Node* node = child.get();
            if (node == g.getResourceNode()) continue;
            if (auto* picture = dynamic_cast<host::Sprite*>(node)) {
                // Checked here because the strings carry no size: whatever the texture's own
                // width, the scale has to bring it to 180.
                EXPECT_DOUBLE_EQ(picture->getContentSize().width * picture->getScale(), 180);
                out.push_back("picture " + picture->getTextureFile() + at(*node));
            } else if (auto* label = dynamic_cast<host::Label*>(node)) {
                out.push_back("label " + label->getString() + at(*node));
            } else if (dynamic_cast<ArrowFlow1Layer*>(node)) {
                out.push_back("arrows 1" + at(*node));
            } else if (dynamic_cast<ArrowFlow2Layer*>(node)) {
                out.push_back("arrows 2" + at(*node));
            } else if (dynamic_cast<ArrowFlow5Layer*>(node)) {
                out.push_back("arrows 5" + at(*node));
            } else {
                // An unexpected node still gets an entry, so it breaks the comparison instead of
                // passing unseen.
                out.push_back("something else" + at(*node));
            }
        }
        return out;
    }
};

TEST_F(PeriodReachedScreen, ShowsTheNewPeriodAndTheRewardOfTheOneLeftInACentredRow) {
    UpgradePeriodOverLayer& screen = reach();
    EXPECT_EQ(screen._newPeriod, 2);
    EXPECT_EQ(screen._titleText->getString(), TLocalizedString("time_name_2"));
    EXPECT_EQ(screen._bgSprite->getTextureFile(), "ui_bg_1_0.jpg");

    struct Frame {
        int item;
        std::string count;
        double x, y, scale;
        // EXPECT_EQ on the vectors needs this operator. It compares doubles exactly, which is why
        // x is rounded to a tenth below: 375 - 111.8 = 263.2.
        bool operator==(const Frame&) const = default;
    };
    std::vector<Frame> frames;
    for (const auto& child : screen.getChildren())
        if (auto* frame = dynamic_cast<RewardFrameCell*>(child.get())) {
            host::Vec2 centre = frame->_rootNode->convertToWorldSpace({0, 0});
            frames.push_back({frame->_itemType, frame->_countText->getString(),
                              std::round(centre.x * 10) / 10, centre.y, frame->_rootNode->getScale()});
        }
    // Drop 901 in ascending item id, 111.8 apart around the middle of the screen.
    EXPECT_EQ(frames,
              (std::vector<Frame>{
                  {1, "50", 263.2, 890, 0.65}, {2, "5000", 375, 890, 0.65}, {8001, "1", 486.8, 890, 0.65}}));

    // The light turns a whole circle every three seconds, without end.
    world.advance(1.5);
    // 1.5 of 3 seconds is half a turn, 180 degrees. After 3 more seconds 4.5 / 3 * 360 gives 540,
    // so the angle is expected to keep growing and not to wrap at 360.
    EXPECT_NEAR(screen._lightSprite->getRotation(), 180, 1);
    world.advance(3.0);
    EXPECT_NEAR(screen._lightSprite->getRotation(), 540, 1.5);

    tapNode(*screen._closeButton);
    EXPECT_EQ(world.topLayer(), nullptr);
    EXPECT_EQ(world.clickSounds(), 1u);
}

TEST_F(PeriodReachedScreen, TheGraphDrawsARowPerGroundWithItsMergedBuildingsFromTheBottomUp) {
    // New; merges two; first and third entries only; merges five.
    periodTwoGrounds({1, 6, 7, 8});
    UpgradePeriodOverLayer& screen = reach();
    const UpgradePeriodAchievementContainer& g = graph(screen);
    // Each merged building takes 200 of height, and a building that merges nothing takes 200 too.
    // Ground 1 fills 0 to 200 with its centre at 100. Building 6 fills 200 to 600: sources at 300
    // and 500, arrows and result at the middle, 400. Building 7 fills 600 to 1000, its unset
    // second entry leaving no gap. Building 8 fills 1000 to 2000 around 1500, which gives the
    // total height of 2000.
    EXPECT_EQ(drawing(g), (std::vector<std::string>{
                              "label 新增 at 250,100",
                              "picture building/cityhall.png at 410,100",
                              "picture building/power.png at 90,300",
                              "picture building/shop.png at 90,500",
                              "arrows 2 at 330,400",
                              "picture building/factory.png at 570,400",
                              "picture building/cityhall.png at 90,700",
                              "picture building/farm.png at 90,900",
                              "arrows 2 at 330,800",
                              "picture building/lumber.png at 570,800",
                              "picture building/cityhall.png at 90,1100",
                              "picture building/house.png at 90,1300",
                              "picture building/farm.png at 90,1500",
                              "picture building/power.png at 90,1700",
                              "picture building/shop.png at 90,1900",
                              "arrows 5 at 330,1500",
                              "picture building/quarry.png at 570,1500",
                          }));
    EXPECT_EQ(g._containerHeight, 2000);
    EXPECT_EQ(screen._achievementScrollView->getInnerContainerSize(), host::Size(660, 2000));

    host::Label* label = nullptr;
    for (const auto& child : g.getChildren())
        if (!label) label = dynamic_cast<host::Label*>(child.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontFile(), "res/Font/AdobeHeitiStd-Regular.ttf");
    EXPECT_EQ(label->getFontSize(), 46);
    EXPECT_EQ(label->getTextColor(), (host::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(label->getOutlineColor(), (host::Color4B{159, 76, 46, 255}));
    EXPECT_EQ(label->getOutlineSize(), 3);
}

// graph is the height of the drawing itself, content that of the scroll view's inner container
// around it.
struct GraphCase {
    const char* name;
    std::vector<int> buildings;
    double graph, content;
};

// The base fixture is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class GraphHeights : public PeriodReachedScreen, public ::testing::WithParamInterface<GraphCase> {};

TEST_P(GraphHeights, AShortGraphStaysAtTheBottomOfTheVisibleHeight) {
    periodTwoGrounds(GetParam().buildings);
    UpgradePeriodOverLayer& screen = reach();
    const UpgradePeriodAchievementContainer& g = graph(screen);
    EXPECT_EQ(g._containerHeight, GetParam().graph);
    EXPECT_EQ(g.getPosition(), host::Vec2(0, 0));
    EXPECT_EQ(screen._achievementScrollView->getInnerContainerSize(), host::Size(660, GetParam().content));
}

// Building 6 merges two, so the graph is 2 * 200 = 400 high and the content is filled up to 580.
// Buildings 8 and 1 give 5 * 200 + 200 = 1200, which exceeds 580, so content equals graph. The
// generator makes the test names end in /Short and /Tall.
INSTANTIATE_TEST_SUITE_P(, GraphHeights,
                         ::testing::Values(GraphCase{"Short", {6}, 400, 580},
                                           GraphCase{"Tall", {8, 1}, 1200, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

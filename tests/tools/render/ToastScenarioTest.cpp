// The toast scenario: what the player is told reaches the picture above every screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/UIManager.h"
#include "host/render/SoftwareRenderer.h"
#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/ui/ScreenStack.h"
#include "host/ui/Text.h"
#include "host/ui/ToastBand.h"
#include "runner/ScenarioRunner.h"

namespace {

using host::Color4B;

const std::string kScenario = std::string(HARBOR_RES_DIR) + "/scenarios/toasts.jsonl";

class ToastScenario : public ::testing::Test {
  protected:
    ToastScenario() {
        std::vector<runner::Step> all;
        EXPECT_EQ(runner::readScenarioFile(kScenario, all, errors), 0) << errors.str();
        // Each screenshot ends a stretch; its picture goes to the test's own folder.
        std::vector<runner::Step> stretch;
        for (runner::Step& step : all) {
            if (step.kind == "screenshot") {
                step.body["screenshot"] = dir + "/" + std::to_string(stretches.size()) + ".png";
                stretch.push_back(step);
                stretches.push_back(std::move(stretch));
                stretch.clear();
            } else {
                stretch.push_back(step);
            }
        }
    }
    ~ToastScenario() override { std::filesystem::remove_all(dir); }

    // Runs the next stretch, up to and with its picture.
    void runStretch() {
        ASSERT_LT(next, stretches.size());
        ASSERT_EQ(runner.run(stretches[next++], "toasts.jsonl", errors), 0) << errors.str();
    }
    static host::Node* shownToast() { return host::UIManager::getInstance()->getShownToast(); }
    std::string toastText() const {
        host::Node* band = shownToast();
        auto* text =
            band ? dynamic_cast<host::Text*>(band->getChildByName(host::ToastBand::TEXT_NAME)) : nullptr;
        return text ? text->getString() : "";
    }
    // The toast bands in the running scene.
    static size_t bands() {
        size_t n = 0;
        host::Director::getInstance()->getRunningScene()->enumerateDescendants(
            [&](host::Node& node) { n += node.getName() == host::ToastBand::NAME; });
        return n;
    }
    Color4B pixel(double x, double y) { return runner.renderer()->canvas().pixelAt(x, y); }

    std::string dir = testing::TempDir() + "toasts-" + std::to_string(::getpid());
    std::ostringstream transcript, errors;
    runner::ScenarioRunner runner{{}, transcript};
    std::vector<std::vector<runner::Step>> stretches;
    size_t next = 0;
};

TEST_F(ToastScenario, ToastsAreDrawnAboveEveryScreenOneAtATimeAndThenGo) {
    ASSERT_EQ(stretches.size(), 3u);
    runStretch();
    EXPECT_EQ(toastText(), "【商会】 需要时代2开放");

    runStretch();
    EXPECT_EQ(toastText(), "货币不足(错误码2)");
    EXPECT_EQ(bands(), 1u) << "the newer toast replaced the older";
    // In the running scene, in front of the presented layers and of everything else.
    host::Node* band = shownToast();
    ASSERT_NE(band, nullptr);
    host::Node* scene = host::Director::getInstance()->getRunningScene();
    ASSERT_EQ(band->getParent(), scene);
    EXPECT_GT(band->getLocalZOrder(), host::ScreenStack::PRESENTED_Z);
    EXPECT_EQ(scene->getChildren().back().get(), band);
    EXPECT_TRUE(band->isVisibleInTree());
    EXPECT_EQ(band->getDisplayedOpacity(), 255);

    // The picture: the band darkens what lies under it, and its text is white on it.
    const host::Rect box = band->getBoundingBox();
    const double middle = box.getMinY() + box.size.height / 2;
    const Color4B edge = pixel(box.getMinX() + 4, middle);
    bool whiteText = false;
    for (double x = box.getMinX(); x < box.getMaxX() && !whiteText; x += 1)
        for (double y = box.getMinY(); y < box.getMaxY() && !whiteText; y += 1) {
            Color4B p = pixel(x, y);
            whiteText = p.r > 230 && p.g > 230 && p.b > 230;
        }
    EXPECT_TRUE(whiteText) << "no text drawn on the band";

    runStretch();
    EXPECT_EQ(shownToast(), nullptr);
    EXPECT_EQ(bands(), 0u);
    const Color4B under = pixel(box.getMinX() + 4, middle);
    EXPECT_LT(edge.r + edge.g + edge.b, (under.r + under.g + under.b) / 2) << "the band is dark";

    // The transcript lines stay as they were.
    EXPECT_NE(transcript.str().find(R"x({"toast":"货币不足(错误码2)"})x"), std::string::npos);
}

}  // namespace

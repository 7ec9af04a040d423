/*
 * Loads layout files into node trees and checks three things: that properties reach the nodes,
 * that bad input gives an error with file name and line, and that repeated loads give separate
 * trees. A loaded file is kept, and later loads are served from it without reading the disk, until
 * the cache is purged. Trees from kept files are therefore compared with trees built directly from
 * the text. Failures come back as a result with no node and an error text, so tests look at the
 * result before they use the node.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "host/FileUtils.h"
#include "host/UIManager.h"
#include "host/actions/DelayTime.h"
#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutKinds.h"
#include "host/layout/LayoutLoader.h"
#include "host/layout/Timeline.h"
#include "host/scene/ClippingNode.h"
#include "host/scene/DrawNode.h"
#include "host/scene/Label.h"
#include "host/scene/ProgressTimer.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/Scheduler.h"
#include "host/scene/Sprite.h"
#include "host/scene/SpriteFrameCache.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/Layout.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "host/ui/TextField.h"
#include "support/TestWorld.h"

namespace {

using host::LayoutLoader;
using host::Node;

struct LayoutLoaderTest : ::testing::Test {
    testing_world::TestWorld world;
    // One shared loader serves the tests, so its cache can outlive a single load; the checks on
    // cachedFileCount() count on it being empty when a test starts.
    LayoutLoader& loader = *LayoutLoader::getInstance();

    // Writes a layout into the writable folder and returns its full path.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = world.writableDir() + "/" + name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader can look for it.
        std::ofstream(path) << text;
        return path;
    }
};

// Finds a node at any depth by name and gives it as the type the test expects. A node of another
// type makes the reference cast throw std::bad_cast, which fails the test. The reference points
// into the tree, so the root must stay alive while it is used.
template <typename T>
T& bound(const std::shared_ptr<Node>& root, const std::string& name) {
    Node* node = root->findDescendantByName(name);
    EXPECT_NE(node, nullptr) << name;
    return dynamic_cast<T&>(*node);
}

TEST_F(LayoutLoaderTest, TheSceneSampleAppliesEveryProperty) {
    auto layout = loader.loadLayout("samples/SampleScene.csb");
    // Stops the test on failure, since everything below goes through the node, which a failed load
    // does not have.
    ASSERT_TRUE(layout) << layout.error;
    const auto& root = layout.node;
    EXPECT_EQ(root->getName(), "SampleScene");
    EXPECT_EQ(root->getContentSize(), host::Size(750, 1334));

    auto& coin = bound<host::Sprite>(root, "_coinSprite");
    EXPECT_EQ(coin.getTag(), 7);
    EXPECT_EQ(coin.getSpriteFrameName(), "xing_0_0.png");
    EXPECT_EQ(coin.getContentSize(), host::Size(40, 40));  // the frame's size, from the named atlas
    EXPECT_EQ(coin.getPosition(), host::Vec2(120, 1290));
    EXPECT_EQ(coin.getAnchorPoint(), host::Vec2(0, 1));
    // Scale is kept apart from size: the content size above stays 40 x 40 although the sprite is
    // drawn at 0.4 and 0.5 of it.
    EXPECT_EQ(coin.getScaleX(), 0.4);
    EXPECT_EQ(coin.getScaleY(), 0.5);
    EXPECT_EQ(coin.getRotation(), 15);
    EXPECT_EQ(coin.getOpacity(), 200);
    EXPECT_EQ(coin.getLocalZOrder(), 2);
    EXPECT_EQ(coin.getColor(), (host::Color3B{255, 240, 200}));
    auto& bg = bound<host::Sprite>(root, "_bgSprite");
    EXPECT_EQ(bg.getTextureFile(), "ui_bg_1_1.jpg");
    EXPECT_EQ(root->getChildren().front().get(), &bg);  // z -1 draws first

    auto& stars = bound<Node>(root, "_starNode");
    EXPECT_TRUE(stars.isCascadeOpacityEnabled());
    EXPECT_EQ(stars.getChildren()[2]->getTag(), 103);
    EXPECT_FALSE(stars.getChildren()[2]->isVisible());
    // The displayed opacity takes in what the parent passes down, and it is worked out for this
    // child although it is hidden.
    EXPECT_EQ(stars.getChildren()[2]->getDisplayedOpacity(), 128);

    auto& title = bound<host::Label>(root, "_titleLabel");
    EXPECT_EQ(title.getString(), "城市 City");
    EXPECT_EQ(title.getFontFile(), "res/Font/AgencyFB Black.ttf");
    EXPECT_EQ(title.getFontSize(), 36);
    EXPECT_EQ(title.getTextColor(), (host::Color4B{255, 255, 255, 230}));
    EXPECT_EQ(title.getOutlineColor(), (host::Color4B{159, 76, 46, 255}));
    EXPECT_EQ(title.getOutlineSize(), 3);
    EXPECT_EQ(title.getLineHeight(), 40);
    EXPECT_EQ(title.getMaxLineWidth(), 300);
    EXPECT_EQ(title.getAlignment(), host::TextHAlignment::Center);
    EXPECT_TRUE(title.isDistanceFieldEnabled());

    auto& clip = bound<host::ClippingNode>(root, "_headClip");
    ASSERT_NE(clip.getStencil(), nullptr);
    // getStencil() returns a plain node, so the cast relies on the sample using a sprite as its
    // stencil.
    EXPECT_EQ(static_cast<host::Sprite*>(clip.getStencil())->getSpriteFrameName(), "touxiang_di_1.png");
    EXPECT_EQ(clip.getAlphaThreshold(), 0.05);
    // The clipped picture is a child of the clipping node, while the stencil is held separately
    // and reached through getStencil().
    EXPECT_EQ(bound<host::Sprite>(root, "_headSprite").getParent(), &clip);

    auto& ring = bound<host::ProgressTimer>(root, "_ring");
    ASSERT_NE(ring.getSprite(), nullptr);
    EXPECT_EQ(ring.getSprite()->getSpriteFrameName(), "ui_mingzidi_3_1.png");
    EXPECT_EQ(ring.getType(), host::ProgressTimer::Type::Radial);
    EXPECT_EQ(ring.getPercentage(), 9.5);
    EXPECT_EQ(ring.getBarChangeRate(), host::Vec2(1, 0));
    EXPECT_TRUE(ring.isReverseDirection());

    auto& dot = bound<host::DrawNode>(root, "_dot");
    // Must hold before the first dot is read below; indexing an empty vector is undefined.
    ASSERT_EQ(dot.getDots().size(), 1u);
    EXPECT_EQ(dot.getDots()[0].radius, 8);

    ASSERT_NE(layout.timeline, nullptr);
    // Counted in frames: 60 frames at 30 a second last two seconds.
    EXPECT_EQ(layout.timeline->getDuration(), 60);
    EXPECT_EQ(layout.timeline->getFrameRate(), 30);
    EXPECT_EQ(layout.timeline->timeline().tracks().size(), 5u);
}

TEST_F(LayoutLoaderTest, TheWidgetSampleAppliesEveryProperty) {
    using host::Size;
    using host::TextureResType;
    auto layout = loader.loadLayout("samples/SampleWidgets.csb");
    ASSERT_TRUE(layout) << layout.error;
    const auto& root = layout.node;

    // Here the root itself is the panel, so it is cast directly instead of being looked up by
    // name.
    auto& panel = dynamic_cast<host::Layout&>(*root);
    EXPECT_TRUE(panel.isClippingEnabled());
    EXPECT_EQ(panel.getBackGroundColorType(), host::Layout::BackGroundColorType::Gradient);
    EXPECT_EQ(panel.getBackGroundColor(), (host::Color3B{20, 30, 40}));
    EXPECT_EQ(panel.getBackGroundEndColor(), (host::Color3B{60, 70, 80}));
    EXPECT_EQ(panel.getBackGroundColorOpacity(), 200);
    EXPECT_EQ(panel.getBackGroundImage(), "ui_bg_1_1.jpg");
    EXPECT_EQ(panel.getBackGroundImageType(), TextureResType::Local);
    EXPECT_TRUE(panel.isBackGroundImageScale9Enabled());

    auto& area = bound<host::Widget>(root, "_touchArea");
    EXPECT_TRUE(area.isTouchEnabled());
    EXPECT_FALSE(area.isSwallowTouches());
    EXPECT_EQ(area.getContentSize(), Size(750, 1334));

    auto& ok = bound<host::Button>(root, "_okButton");
    EXPECT_EQ(ok.getNormalImage(), "ui_anniu_2_0.png");
    EXPECT_EQ(ok.getPressedImage(), "ui_anniu_2_1.png");
    EXPECT_EQ(ok.getDisabledImage(), "ui_anniu_4_0.png");
    EXPECT_EQ(ok.getNormalTextureType(), TextureResType::Plist);
    // The normal and pressed pictures are set as well; the disabled state alone decides which one
    // is shown.
    EXPECT_EQ(ok.getShownImage(), "ui_anniu_4_0.png");  // disabled
    EXPECT_EQ(ok.getContentSize(), Size(200, 80));
    EXPECT_EQ(ok.getTitleText(), "确定");
    EXPECT_EQ(ok.getTitleFontName(), "res/Font/AgencyFB Black.ttf");
    EXPECT_EQ(ok.getTitleFontSize(), 30);
    EXPECT_EQ(ok.getTitleStyle().getOutlineColor(), (host::Color4B{175, 57, 16, 255}));
    EXPECT_EQ(ok.getTitleStyle().getOutlineSize(), 3);
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_FALSE(ok.isBright());
    EXPECT_FALSE(ok.isSwallowTouches());
    auto& mask = bound<host::Button>(root, "_maskButton");
    EXPECT_TRUE(mask.isScale9Enabled());
    EXPECT_EQ(mask.getContentSize(), Size(128, 256));
    EXPECT_EQ(mask.getCapInsets(), host::Rect(1, 1, 2, 2));
    auto& bgButton = bound<host::Button>(root, "_bgButton");
    // This button names a picture file of its own (Local), while the frames of _okButton come from
    // an atlas (Plist).
    EXPECT_EQ(bgButton.getNormalTextureType(), TextureResType::Local);
    EXPECT_EQ(bgButton.getContentSize(), Size(720, 720));
    EXPECT_FALSE(bgButton.isTouchEnabled());

    auto& title = bound<host::Text>(root, "_titleText");
    EXPECT_EQ(title.getString(), "商会");
    EXPECT_EQ(title.getFontName(), "res/Font/AdobeHeitiStd-Regular.ttf");
    EXPECT_EQ(title.getFontSize(), 28);
    EXPECT_EQ(title.getTextColor(), (host::Color4B{255, 220, 120, 255}));
    EXPECT_EQ(title.getOutlineSize(), 2);
    EXPECT_EQ(title.getTextHorizontalAlignment(), host::TextHAlignment::Center);
    EXPECT_EQ(title.getTextVerticalAlignment(), host::TextVAlignment::Center);
    EXPECT_EQ(title.getContentSize(), Size(56, 28 * 1.2));  // two CJK characters by the text metric
    auto& desc = bound<host::Text>(root, "_descText");
    EXPECT_EQ(desc.getContentSize(), Size(200, 100));
    // With a fixed area of 200 x 100 the text wraps to the width; _titleText above has no such
    // area and takes its size from the text.
    EXPECT_GT(desc.getLines().size(), 1u);

    auto& bgImg = bound<host::ImageView>(root, "_bgImg");
    EXPECT_EQ(bgImg.getImage(), "tanchuang_di_1_2.png");
    EXPECT_EQ(bgImg.getTextureType(), TextureResType::Plist);
    EXPECT_EQ(bgImg.getContentSize(), Size(726, 1010));
    EXPECT_EQ(bgImg.getCapInsets(), host::Rect(20, 20, 460, 20));
    EXPECT_EQ(bgImg.getAnchorPoint(), host::Vec2(0.5, 1));
    EXPECT_EQ(bound<host::ImageView>(root, "_iconImg").getContentSize(), Size(720, 720));

    auto& scroll = bound<host::ScrollView>(root, "_listScrollView");
    EXPECT_EQ(scroll.getContentSize(), Size(662, 640));
    EXPECT_EQ(scroll.getDirection(), host::ScrollView::Direction::Vertical);
    // The content is 1400 high in a view of 640, so 760 points remain to scroll. The width equals
    // that of the view, which fits the vertical direction.
    EXPECT_EQ(scroll.getInnerContainerSize(), Size(662, 1400));
    EXPECT_FALSE(scroll.isScrollBarEnabled());
    EXPECT_TRUE(scroll.isBounceEnabled());
    EXPECT_FALSE(scroll.isInertiaScrollEnabled());
    // Children of a scroll view go into its inner container, which scrolls them.
    EXPECT_EQ(bound<Node>(root, "_listContent").getParent(), scroll.getInnerContainer());

    auto& bar = bound<host::LoadingBar>(root, "_progressBar");
    EXPECT_EQ(bar.getImage(), "jindu_3_1.png");
    EXPECT_EQ(bar.getPercent(), 37.5);
    EXPECT_EQ(bar.getDirection(), host::LoadingBar::Direction::Right);

    auto& box = bound<host::EditBox>(root, "_nameEditBox");
    EXPECT_EQ(box.getContentSize(), Size(440, 69));
    EXPECT_EQ(box.getBackground(), "empty.png");
    EXPECT_EQ(box.getFontSize(), 28);
    EXPECT_EQ(box.getFontColor(), (host::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(box.getPlaceHolder(), "请输入商会名称");
    // The placeholder has a size and colour of its own, apart from the 28 points of the typed
    // text.
    EXPECT_EQ(box.getPlaceholderFontSize(), 26);
    EXPECT_EQ(box.getPlaceholderFontColor(), (host::Color4B{200, 200, 200, 255}));
    EXPECT_EQ(box.getInputMode(), host::EditBox::InputMode::SingleLine);
    EXPECT_EQ(box.getInputFlag(), host::EditBox::InputFlag::Sensitive);
    EXPECT_EQ(box.getReturnType(), host::EditBox::KeyboardReturnType::Done);
    EXPECT_EQ(box.getMaxLength(), 22);
    EXPECT_EQ(box.getText(), "harbor");

    auto& field = bound<host::TextField>(root, "_itemIdEditBox");
    EXPECT_EQ(field.getString(), "1001");
    EXPECT_EQ(field.getPlaceHolder(), "item id");
    EXPECT_TRUE(field.isMaxLengthEnabled());
    EXPECT_EQ(field.getMaxLength(), 6);
    EXPECT_TRUE(field.isTouchEnabled());
}

TEST_F(LayoutLoaderTest, MalformedFilesNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"",
         "T.csb:1: malformed JSON: syntax error while parsing value - unexpected end of input; expected "
         "'[', '{', or a literal"},
        {"{\"root\": {\"kind\": \"Node\",\n}}",
         "T.csb:2: malformed JSON: syntax error while parsing object key - unexpected '}'; expected string "
         "literal"},
        {"[1]", "T.csb:1: a layout file holds one object"},
        {"{\n\"version\": 1\n}", "T.csb:1: a layout file needs a \"root\" node"},
        {"{\"version\": 2, \"root\": {\"kind\": \"Node\"}}",
         "T.csb:1: \"version\" must be 1, the format this host reads"},
        {"{\"root\": {\"kind\": \"Node\"},\n \"extra\": 1}",
         "T.csb:2: \"extra\" is not a property of a layout file"},
        {"{\"root\": {\n\"name\": \"a\"}}", "T.csb:1: a node needs a \"kind\""},
        {"{\"root\": {\"kind\": \"Node\", \"children\": [\n{\"kind\": \"Sprite\"},\n{\"kind\": \"Buton\"}]}}",
         "T.csb:3: \"kind\" names no known kind: \"Buton\""},
        {"{\"root\": {\"kind\": \"Node\",\n \"tag\": \"7\"}}", "T.csb:2: \"tag\" must be a whole number"},
        {"{\"root\": {\"kind\": \"Node\",\n \"tag\": 7.5}}", "T.csb:2: \"tag\" must be a whole number"},
        {"{\"root\": {\"kind\": \"Node\",\n\n \"opacity\": 300}}",
         "T.csb:3: \"opacity\" must lie between 0 and 255"},
        {"{\"root\": {\"kind\": \"Node\", \"position\": [1]}}", "T.csb:1: \"position\" must be [x, y]"},
        {"{\"root\": {\"kind\": \"Node\", \"size\": [1, -2]}}", "T.csb:1: \"size\" must not be negative"},
        {"{\"root\": {\"kind\": \"Node\", \"visible\": 1}}", "T.csb:1: \"visible\" must be true or false"},
        {"{\"root\": {\"kind\": \"Node\", \"color\": [1, 2, 256]}}",
         "T.csb:1: \"color\" must hold whole numbers from 0 to 255"},
        {"{\"root\": {\"kind\": \"Sprite\",\n \"postion\": [1, 2]}}",
         "T.csb:2: \"postion\" is not a property of a Sprite"},
        {"{\"root\": {\"kind\": \"Sprite\", \"frame\": \"a.png\",\n \"texture\": \"b.png\"}}",
         "T.csb:2: \"texture\" cannot be given together with \"frame\""},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\",\n \"name\": \"b\"}}",
         "T.csb:2: key \"name\" given twice"},
        {"{\"root\": {\"kind\": \"Node\", \"children\": {}}}", "T.csb:1: \"children\" must be a list"},
        {"{\"root\": {\"kind\": \"Node\", \"children\": [\n 3]}}", "T.csb:2: a child must be a node object"},
        {"{\"root\": {\"kind\": \"Node\"}, \"timeline\": {\"frameRate\": 30}}",
         "T.csb:1: a timeline needs a \"duration\" in frames"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"},\n \"timeline\": {\"duration\": 10, \"nodes\": "
         "{\n "
         "\"b\": {}}}}",
         "T.csb:3: the timeline names \"b\", which no node of the layout is called"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": "
         "{\"a\": {\n"
         "\"opacity\": [[0, 0],\n [0, 9]]}}}}",
         "T.csb:3: \"opacity\" keys must be in ascending frames"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": "
         "{\"a\": {\n"
         "\"position\": [[11, [0, 0]]]}}}}",
         "T.csb:2: \"position\" frames must be whole numbers from 0 to the duration 10"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": "
         "{\"a\": {\n"
         "\"visible\": [[0, 1]]}}}}",
         "T.csb:2: \"visible\" values must be true or false"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": "
         "{\"a\": {\n"
         "\"skew\": [[0, 1]]}}}}",
         "T.csb:2: \"skew\" is not a property of an animated node"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"\xff\"}}", nullptr},  // invalid UTF-8: any JSON error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text is handed over directly; "T.csb" need not exist and only supplies the name at
        // the start of the message.
        auto result = loader.loadFromText(c.text, "T.csb");
        EXPECT_FALSE(result.node);
        // For the row without an expected text, only the start of the message is compared, because
        // the rest is the JSON library's own wording. rfind with position 0 can match only at the
        // beginning, so a result of 0 means "starts with".
        if (c.error)
            EXPECT_EQ(result.error, c.error);
        else
            EXPECT_EQ(result.error.rfind("T.csb:1: malformed JSON: ", 0), 0u) << result.error;
    }
}

TEST_F(LayoutLoaderTest, NestingBeyondTheLimitIsAnErrorNotACrash) {
    std::string deep;
    // Each round opens an object and a list and closes neither. The expected error is about depth
    // and not about the unexpected end, so the limit has to stop the reading on the way down.
    // Without it, recursion this deep could exhaust the stack.
    for (int i = 0; i < 100000; ++i) deep += "{\"kind\": \"Node\", \"children\": [";
    auto result = loader.loadFromText("{\"root\": " + deep, "Deep.csb");
    EXPECT_FALSE(result.node);
    EXPECT_EQ(result.error, "Deep.csb:1: nested deeper than 128 levels");
}

TEST_F(LayoutLoaderTest, AMissingFileIsAFailureTheCallerSeesAndTheLogNames) {
    auto result = loader.loadLayout("NoSuchLayer.csb");
    EXPECT_FALSE(result.node);
    // loadLayout() puts the folder of the screens in front of the name, and the error shows the
    // full path that was tried.
    std::string expected =
        host::UIManager::getInstance()->getCSBFileDir() + "NoSuchLayer.csb: no such layout file";
    EXPECT_EQ(result.error, expected);
    EXPECT_TRUE(world.log().contains("LayoutLoader: " + expected));
    // createNode() returns only the tree, so its caller sees a null pointer and no error text.
    EXPECT_EQ(loader.createNode("NoSuchLayer.csb"), nullptr);
    // Asked again: the same failure and log line, though the file system is not asked again.
    EXPECT_EQ(loader.loadLayout("NoSuchLayer.csb").error, expected);
    // The two loadLayout() calls account for the two lines; the createNode() call between them
    // adds none with this text.
    EXPECT_EQ(world.log().count("LayoutLoader: " + expected), 2u);
}

TEST_F(LayoutLoaderTest, TwoLoadsGiveIndependentTreesFromOneParse) {
    std::string path = write("Two.csb", R"({"root": {"kind": "Node", "name": "root", "children": [
        {"kind": "Label", "name": "_title", "text": "hello", "fontSize": 20}]}})");
    auto first = loader.load(path);
    auto second = loader.load(path);
    ASSERT_TRUE(first && second);
    // Both loads share one kept entry, yet the nodes must differ, as the next lines show.
    EXPECT_EQ(loader.cachedFileCount(), 1u);
    ASSERT_NE(first.node, second.node);
    auto* a = static_cast<host::Label*>(first.node->findDescendantByName("_title"));
    auto* b = static_cast<host::Label*>(second.node->findDescendantByName("_title"));
    ASSERT_NE(a, b);
    // Changes one tree only; the other must keep the text from the file and the default position
    // 0.
    a->setString("changed");
    a->setPositionX(99);
    EXPECT_EQ(b->getString(), "hello");
    EXPECT_EQ(b->getPositionX(), 0);

    // A name asked for again is served without looking at the file system.
    std::filesystem::remove(path);
    EXPECT_EQ(loader.createNode(path)->getName(), "root");

    // The kept parse serves until purged; a rewritten file is read again after that.
    write("Two.csb", R"({"root": {"kind": "Node", "name": "rewritten"}})");
    // The new content is on disk already, but the old name still comes back: the loader does not
    // watch files for changes.
    EXPECT_EQ(loader.createNode(path)->getName(), "root");
    loader.purgeCache();
    EXPECT_EQ(loader.createNode(path)->getName(), "rewritten");
}

TEST_F(LayoutLoaderTest, AFailedFileIsNotKeptSoAFixedOneLoads) {
    std::string path = write("Fix.csb", R"({"root": {"kind": "Nod"}})");
    // "Nod" is not a known kind, so the load fails although the text is valid JSON.
    EXPECT_FALSE(loader.load(path));
    // A kept failure would be served again below and hide the corrected file. This differs from a
    // missing file, whose absence is remembered.
    EXPECT_EQ(loader.cachedFileCount(), 0u);
    write("Fix.csb", R"({"root": {"kind": "Node"}})");
    EXPECT_TRUE(loader.load(path));
}

TEST_F(LayoutLoaderTest, ChildOrderAndZOrderFollowTheFile) {
    // Children are sorted by z, and those with equal z keep the order of the file: -1 for "back",
    // then "first" and "second" at 0, then 5 for "front".
    auto result = loader.loadFromText(R"({"root": {"kind": "Node", "children": [
        {"kind": "Node", "name": "front", "z": 5},
        {"kind": "Node", "name": "first"},
        {"kind": "Node", "name": "back", "z": -1},
        {"kind": "Node", "name": "second"}]}})",
                                      "Z.csb");
    ASSERT_TRUE(result) << result.error;
    std::vector<std::string> order;
    for (const auto& child : result.node->getChildren()) order.push_back(child->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"back", "first", "second", "front"}));
    EXPECT_EQ(result.node->getChildByName("front")->getLocalZOrder(), 5);
}

TEST_F(LayoutLoaderTest, AtlasesTheFileNamesAreLoadedForItsFrames) {
    // The manifest states which frames an atlas holds and how large they are, so no picture file
    // is needed.
    host::ResourceManifest::getInstance()->loadFromText(
        R"({"atlases": {"icons.plist": {"coin.png": [40, 30]}}})", "fixture.json");
    // The list of atlases in the file is what makes the loader bring in the frame; the test does
    // not load the atlas itself.
    const char* text = R"({"atlases": ["icons.plist"], "root": {"kind": "Sprite", "frame": "coin.png"}})";
    auto result = loader.loadFromText(text, "A.csb");
    ASSERT_TRUE(result) << result.error;
    auto& sprite = static_cast<host::Sprite&>(*result.node);
    EXPECT_FALSE(sprite.isPictureMissing());
    EXPECT_EQ(sprite.getContentSize(), host::Size(40, 30));
}

// What the dump leaves out but a layout sets, node by node; and no node shared.
void expectSameTree(const Node& built, const Node& copy, const std::string& where) {
    // Each level of the recursion adds its own trace, so a failure prints the whole chain of names
    // up to the root.
    SCOPED_TRACE(where + "/" + built.getName());
    EXPECT_NE(&built, &copy);
    // Applied to references of a polymorphic class, typeid gives the actual type of each node, so
    // a copy that fell back to a base class is noticed.
    EXPECT_EQ(typeid(built), typeid(copy));
    // The parents are different objects by design, so only having one or not having one can be
    // compared.
    EXPECT_EQ(copy.getParent() == nullptr, built.getParent() == nullptr);
    EXPECT_FALSE(copy.isRunning());
    // The pointer cast gives null for nodes that are not widgets and skips the block. The
    // reference cast below throws instead if the copy is not a widget too.
    if (auto* w = dynamic_cast<const host::Widget*>(&built)) {
        auto& c = dynamic_cast<const host::Widget&>(copy);
        EXPECT_EQ(c.isTouchEnabled(), w->isTouchEnabled());
        EXPECT_EQ(c.isSwallowTouches(), w->isSwallowTouches());
        EXPECT_EQ(c.isIgnoreContentAdaptWithSize(), w->isIgnoreContentAdaptWithSize());
        EXPECT_EQ(c.getCustomSize(), w->getCustomSize());
    }
    if (auto* t = dynamic_cast<const host::Text*>(&built))
        EXPECT_EQ(dynamic_cast<const host::Text&>(copy).getFontName(), t->getFontName());
    if (auto* sv = dynamic_cast<const host::ScrollView*>(&built)) {
        auto& c = dynamic_cast<const host::ScrollView&>(copy);
        ASSERT_NE(c.getInnerContainer(), nullptr);
        // The container must hang in the copied view; one still belonging to the original would
        // scroll the wrong tree.
        EXPECT_EQ(c.getInnerContainer()->getParent(), &c);
        EXPECT_EQ(c.getInnerContainerSize(), sv->getInnerContainerSize());
    }
    // The loop indexes both lists by the count of the first, so unequal counts must stop here.
    // ASSERT leaves only this call; the levels above go on comparing.
    ASSERT_EQ(copy.getChildrenCount(), built.getChildrenCount());
    for (size_t i = 0; i < built.getChildrenCount(); ++i) {
        // Checks the link back up as well: a child may sit in the right list and still point to
        // the node it was copied from.
        EXPECT_EQ(copy.getChildren()[i]->getParent(), &copy);
        expectSameTree(*built.getChildren()[i], *copy.getChildren()[i], where);
    }
}

TEST_F(LayoutLoaderTest, EveryLoadOfAKeptFileEqualsWhatTheFileBuilds) {
    auto& files = host::FileUtils::getInstance();
    const std::string screens = host::UIManager::getInstance()->getCSBFileDir();
    // The ground widget, screens with each kind of widget, the samples, an effect with a timeline.
    for (const std::string path :
         {screens + "BuildingLayer.csb", screens + "MainScene.csb", screens + "CityMapLayer.csb",
          screens + "PlayerInfoLayer.csb", screens + "ConsoleLayer.csb", screens + "MailContentLayer.csb",
          screens + "samples/SampleScene.csb", screens + "samples/SampleWidgets.csb",
          std::string("UI_binggou_buff.csb")}) {
        // Built straight from the text under the same name, this tree is the reference for what
        // load() gives below.
        auto built = loader.loadFromText(files.getStringFromFile(path), path);
        ASSERT_TRUE(built) << built.error;
        auto first = loader.load(path);
        // Loaded twice because the first request for a file and a later one can be served in
        // different ways; both must match the reference.
        auto second = loader.load(path);
        ASSERT_TRUE(first && second) << first.error;
        for (const auto* copy : {&first, &second}) {
            // The dump compares what it writes out, and expectSameTree() adds what the dump omits,
            // such as touch flags and custom sizes.
            EXPECT_EQ(copy->node->dumpTree(), built.node->dumpTree()) << path;
            expectSameTree(*built.node, *copy->node, path);
            // Only the presence of a timeline is compared here, not its content.
            EXPECT_EQ(copy->timeline != nullptr, built.timeline != nullptr) << path;
        }
        // The walk also requires the nodes at each position to be different objects, so the two
        // loads share none there.
        expectSameTree(*first.node, *second.node, path);
        // Two layouts with one timeline object between them would share its playing state.
        if (first.timeline) EXPECT_NE(first.timeline, second.timeline);
    }
}

TEST_F(LayoutLoaderTest, ACopyTakesTouchesOfItsOwnAndNoneOfTheOriginalsHandlers) {
    // The empty picture gives no useful size, so the button is given one of 100 x 100. Its
    // position is the middle of a 750 x 1334 screen.
    std::string path = write("Tap.csb", R"({"root": {"kind": "Node", "children": [
        {"kind": "Button", "name": "_tapButton", "position": [375, 667], "size": [100, 100], "scale9": true,
         "normal": "empty.png"}]}})");
    auto scene = world.runEmptyScene();
    auto first = loader.createNode(path);
    int firstClicks = 0;
    // Attached before the second load on purpose: if the loader copied from the tree it had handed
    // out, this handler would come along and count the tap below.
    bound<host::Button>(first, "_tapButton").addClickEventListener([&](host::Widget*) { ++firstClicks; });
    auto second = loader.createNode(path);
    int secondClicks = 0;
    bound<host::Button>(second, "_tapButton").addClickEventListener([&](host::Widget*) { ++secondClicks; });
    // Only the second tree enters the scene, so the tap by name can reach only its button.
    scene->addChild(second);
    world.tap("_tapButton");
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);

    // A copy of a shown tree is a tree as built: not running, no actions, timers or handlers.
    auto& button = bound<host::Button>(second, "_tapButton");
    int events = 0;
    // From here the shown button collects what a copy must not take over: an event handler, a
    // running action and an update timer.
    button.setNodeEventHandler([&](host::NodeEvent) { ++events; });
    button.runAction(host::DelayTime::create(5));
    button.scheduleUpdate();
    // Counted after scheduleUpdate(), so the button's own timer is included and any increase later
    // would come from the copy.
    const size_t timers = host::Scheduler::getInstance()->timerCount();
    auto copy = second->clone();
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isRunning());
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(bound<host::Button>(copy, "_tapButton").getNumberOfRunningActions(), 0u);
    EXPECT_EQ(host::Scheduler::getInstance()->timerCount(), timers);
    EXPECT_EQ(copy->dumpTree(), second->dumpTree());
    // Both buttons have the same name and place, so the first must leave before the copy enters,
    // or the tap would be ambiguous.
    second->removeFromParent();
    // Leaving the scene may itself have called the handler. Starting again from 0, any later count
    // could only come from a copy that still carried it.
    events = 0;
    int copyClicks = 0;
    bound<host::Button>(copy, "_tapButton").addClickEventListener([&](host::Widget*) { ++copyClicks; });
    scene->addChild(copy);
    world.tap("_tapButton");
    EXPECT_EQ(copyClicks, 1);
    // Still the one click from before: the tap on the copy does not reach the handler of the
    // button it was copied from.
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(events, 0);
}

TEST_F(LayoutLoaderTest, TheKeptTreeIsBuiltAgainWhenTheFramesItShowsChange) {
    // This only tells the host what the atlas holds; its frames are not in the frame cache until
    // they are added further down.
    host::ResourceManifest::getInstance()->loadFromText(
        R"({"atlases": {"icons.plist": {"coin.png": [40, 30]}}})", "fixture.json");
    // The file does not name the atlas: its frame shows once someone else has loaded it.
    std::string path = write("Late.csb", R"({"root": {"kind": "Sprite", "frame": "coin.png"}})");
    auto before = loader.createNode(path);
    // A frame that is not loaded does not fail the load: the node is built and marked as missing
    // its picture.
    EXPECT_TRUE(static_cast<host::Sprite&>(*before).isPictureMissing());
    host::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("icons.plist");
    // A copy of the tree kept from the first load would still lack its picture and size, so the
    // loader has to notice that the frames have changed and build again.
    auto after = loader.createNode(path);
    EXPECT_FALSE(static_cast<host::Sprite&>(*after).isPictureMissing());
    EXPECT_EQ(after->getContentSize(), host::Size(40, 30));
    // One more load after the rebuild must give the same tree, with the picture in place.
    EXPECT_EQ(loader.createNode(path)->dumpTree(), after->dumpTree());
}

// A kind of a host that brings no copy of its own.
struct Plain : Node {
    // Gives a kind name but no copying, so the clone() it inherits returns null and logs that
    // name.
    const char* kind() const override { return "Plain"; }
};

TEST_F(LayoutLoaderTest, AKindWithoutACopyIsBuiltFromTheFileEachTime) {
    // The kind has to be registered before the load; an unknown "kind" in the file is an error.
    host::LayoutKinds::getInstance().add("Plain", host::LayoutKinds::of<Plain>());
    std::string path = write("Plain.csb", R"({"root": {"kind": "Node", "children": [
        {"kind": "Plain", "name": "_plain", "position": [3, 4]}]}})");
    auto first = loader.createNode(path);
    // The kept tree cannot be copied because of one child, so this load must build the nodes anew
    // instead of failing or returning a tree without that child.
    auto second = loader.createNode(path);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Neither way of loading may lose the position or the child, so the dumps must agree.
    EXPECT_EQ(first->dumpTree(), second->dumpTree());
    EXPECT_NE(dynamic_cast<Plain*>(second->getChildByName("_plain")), nullptr);
    // Shows that the child really cannot be copied, so the two successful loads above did not come
    // from clone().
    EXPECT_EQ(first->getChildByName("_plain")->clone(), nullptr);
    EXPECT_TRUE(world.log().contains("Node::clone: a Plain cannot be copied"));
}

}  // namespace

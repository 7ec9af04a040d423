#include <gtest/gtest.h>

#include <fstream>

#include "host/FileUtils.h"
#include "host/UIManager.h"
#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutLoader.h"
#include "host/scene/Label.h"
#include "host/scene/ResourceManifest.h"
#include "host/scene/Sprite.h"
#include "support/TestWorld.h"

namespace {

using host::LayoutLoader;
using host::Node;

struct LayoutLoaderTest : ::testing::Test {
    testing_world::TestWorld world;
    LayoutLoader& loader = *LayoutLoader::getInstance();

    // Writes a layout into the writable folder and returns its full path.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = world.writableDir() + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(LayoutLoaderTest, MalformedFilesNameTheFileTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "T.csb:1: malformed JSON: syntax error while parsing value - unexpected end of input; expected "
             "'[', '{', or a literal"},
        {"{\"root\": {\"kind\": \"Node\",\n}}",
         "T.csb:2: malformed JSON: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"[1]", "T.csb:1: a layout file holds one object"},
        {"{\n\"version\": 1\n}", "T.csb:1: a layout file needs a \"root\" node"},
        {"{\"version\": 2, \"root\": {\"kind\": \"Node\"}}",
         "T.csb:1: \"version\" must be 1, the format this host reads"},
        {"{\"root\": {\"kind\": \"Node\"},\n \"extra\": 1}", "T.csb:2: \"extra\" is not a property of a layout file"},
        {"{\"root\": {\n\"name\": \"a\"}}", "T.csb:1: a node needs a \"kind\""},
        {"{\"root\": {\"kind\": \"Node\", \"children\": [\n{\"kind\": \"Sprite\"},\n{\"kind\": \"Buton\"}]}}",
         "T.csb:3: \"kind\" names no known kind: \"Buton\""},
        {"{\"root\": {\"kind\": \"Node\",\n \"tag\": \"7\"}}", "T.csb:2: \"tag\" must be a whole number"},
        {"{\"root\": {\"kind\": \"Node\",\n \"tag\": 7.5}}", "T.csb:2: \"tag\" must be a whole number"},
        {"{\"root\": {\"kind\": \"Node\",\n\n \"opacity\": 300}}", "T.csb:3: \"opacity\" must lie between 0 and 255"},
        {"{\"root\": {\"kind\": \"Node\", \"position\": [1]}}", "T.csb:1: \"position\" must be [x, y]"},
        {"{\"root\": {\"kind\": \"Node\", \"size\": [1, -2]}}", "T.csb:1: \"size\" must not be negative"},
        {"{\"root\": {\"kind\": \"Node\", \"visible\": 1}}", "T.csb:1: \"visible\" must be true or false"},
        {"{\"root\": {\"kind\": \"Node\", \"color\": [1, 2, 256]}}",
         "T.csb:1: \"color\" must hold whole numbers from 0 to 255"},
        {"{\"root\": {\"kind\": \"Sprite\",\n \"postion\": [1, 2]}}", "T.csb:2: \"postion\" is not a property of a Sprite"},
        {"{\"root\": {\"kind\": \"Sprite\", \"frame\": \"a.png\",\n \"texture\": \"b.png\"}}",
         "T.csb:2: \"texture\" cannot be given together with \"frame\""},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\",\n \"name\": \"b\"}}", "T.csb:2: key \"name\" given twice"},
        {"{\"root\": {\"kind\": \"Node\", \"children\": {}}}", "T.csb:1: \"children\" must be a list"},
        {"{\"root\": {\"kind\": \"Node\", \"children\": [\n 3]}}", "T.csb:2: a child must be a node object"},
        {"{\"root\": {\"kind\": \"Node\"}, \"timeline\": {\"frameRate\": 30}}",
         "T.csb:1: a timeline needs a \"duration\" in frames"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"},\n \"timeline\": {\"duration\": 10, \"nodes\": {\n "
         "\"b\": {}}}}",
         "T.csb:3: the timeline names \"b\", which no node of the layout is called"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": {\"a\": {\n"
         "\"opacity\": [[0, 0],\n [0, 9]]}}}}",
         "T.csb:3: \"opacity\" keys must be in ascending frames"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": {\"a\": {\n"
         "\"position\": [[11, [0, 0]]]}}}}",
         "T.csb:2: \"position\" frames must be whole numbers from 0 to the duration 10"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": {\"a\": {\n"
         "\"visible\": [[0, 1]]}}}}",
         "T.csb:2: \"visible\" values must be true or false"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"a\"}, \"timeline\": {\"duration\": 10, \"nodes\": {\"a\": {\n"
         "\"skew\": [[0, 1]]}}}}",
         "T.csb:2: \"skew\" is not a property of an animated node"},
        {"{\"root\": {\"kind\": \"Node\", \"name\": \"\xff\"}}", nullptr},  // invalid UTF-8: any JSON error
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto result = loader.loadFromText(c.text, "T.csb");
        EXPECT_FALSE(result.node);
        if (c.error)
            EXPECT_EQ(result.error, c.error);
        else
            EXPECT_EQ(result.error.rfind("T.csb:1: malformed JSON: ", 0), 0u) << result.error;
    }
}

TEST_F(LayoutLoaderTest, NestingBeyondTheLimitIsAnErrorNotACrash) {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "{\"kind\": \"Node\", \"children\": [";
    auto result = loader.loadFromText("{\"root\": " + deep, "Deep.csb");
    EXPECT_FALSE(result.node);
    EXPECT_EQ(result.error, "Deep.csb:1: nested deeper than 128 levels");
}

TEST_F(LayoutLoaderTest, AMissingFileIsAFailureTheCallerSeesAndTheLogNames) {
    auto result = loader.loadLayout("NoSuchLayer.csb");
    EXPECT_FALSE(result.node);
    std::string expected = host::UIManager::getInstance()->getCSBFileDir() + "NoSuchLayer.csb: no such layout file";
    EXPECT_EQ(result.error, expected);
    EXPECT_TRUE(world.log().contains("LayoutLoader: " + expected));
    EXPECT_EQ(loader.createNode("NoSuchLayer.csb"), nullptr);
}

TEST_F(LayoutLoaderTest, TwoLoadsGiveIndependentTreesFromOneParse) {
    std::string path = write("Two.csb", R"({"root": {"kind": "Node", "name": "root", "children": [
        {"kind": "Label", "name": "_title", "text": "hello", "fontSize": 20}]}})");
    auto first = loader.load(path);
    auto second = loader.load(path);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(loader.cachedFileCount(), 1u);
    ASSERT_NE(first.node, second.node);
    auto* a = static_cast<host::Label*>(first.node->findDescendantByName("_title"));
    auto* b = static_cast<host::Label*>(second.node->findDescendantByName("_title"));
    ASSERT_NE(a, b);
    a->setString("changed");
    a->setPositionX(99);
    EXPECT_EQ(b->getString(), "hello");
    EXPECT_EQ(b->getPositionX(), 0);

    // The kept parse serves until purged; a rewritten file is read again after that.
    write("Two.csb", R"({"root": {"kind": "Node", "name": "rewritten"}})");
    EXPECT_EQ(loader.createNode(path)->getName(), "root");
    loader.purgeCache();
    EXPECT_EQ(loader.createNode(path)->getName(), "rewritten");
}

TEST_F(LayoutLoaderTest, AFailedFileIsNotKeptSoAFixedOneLoads) {
    std::string path = write("Fix.csb", R"({"root": {"kind": "Nod"}})");
    EXPECT_FALSE(loader.load(path));
    EXPECT_EQ(loader.cachedFileCount(), 0u);
    write("Fix.csb", R"({"root": {"kind": "Node"}})");
    EXPECT_TRUE(loader.load(path));
}

TEST_F(LayoutLoaderTest, ChildOrderAndZOrderFollowTheFile) {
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
    host::ResourceManifest::getInstance()->loadFromText(
        R"({"atlases": {"icons.plist": {"coin.png": [40, 30]}}})", "fixture.json");
    const char* text = R"({"atlases": ["icons.plist"], "root": {"kind": "Sprite", "frame": "coin.png"}})";
    auto result = loader.loadFromText(text, "A.csb");
    ASSERT_TRUE(result) << result.error;
    auto& sprite = static_cast<host::Sprite&>(*result.node);
    EXPECT_FALSE(sprite.isPictureMissing());
    EXPECT_EQ(sprite.getContentSize(), host::Size(40, 30));
}

}  // namespace

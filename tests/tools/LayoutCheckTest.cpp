/*
 * Checks the packaged layout files against what the screens bind and the effects they play, then
 * checks the layout checker itself on small files written for that purpose. Two constant tables
 * drive the first part: one lists screen layouts with their expected nodes, the other lists effect
 * files. A screen's file is loaded, then its entries are looked up in the loaded tree, by name
 * alone or by name and tag. The tests share nothing but these tables; each builds its own
 * TestWorld first and keeps it until the end, because the loader and the checker run inside that
 * host.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutLoader.h"
#include "host/scene/Node.h"
#include "host/ui/BindNode.h"
#include "runner/LayoutCheck.h"
#include "support/TestWorld.h"

namespace {

// What a screen binds of its layout: a name found by bindNodeByName (tags empty), or an array
// bound by tag mod 100 (the tags listed), and the kind the screen uses it as.
struct Bound {
    // Matched exactly against the node's name. For an array the same name stands on several nodes,
    // and the tag tells them apart.
    const char* name;
    // Compared as text with what kind() returns, so a related kind does not pass: "_touchNode" is
    // listed as "Node" for SamplePopup.csb but as "Layout" for ResureLayer.csb, and swapping the
    // two would fail.
    const char* kind;
    // The default lets a row leave the list out, which selects the lookup by name. Listed values
    // must lie in 0 to 99, because node tags are reduced to that range before the comparison; an
    // entry of 101 would never be found, while 1 matches a node tagged 101.
    std::vector<int> tags = {};
};

// Ties one layout file to the nodes expected in it. Adding a row also raises the minimum file
// count that the first test below asks of the layout folder.
struct ScreenLayout {
    // Handed to the loader as it stands, so a file in a subfolder needs that part too, as in
    // "samples/SampleScene.csb".
    const char* file;  // under the layout folder
    // Checked in the listed order. A missing node ends the whole test, so entries after it, and
    // the screens after this one, go unchecked in that run.
    std::vector<Bound> bound;
};

// One row per screen layout in res/layout/. Each screen adds the row of its own layout file.
const ScreenLayout kScreenLayouts[] = {
    {"samples/SampleScene.csb",
     {{"_coinSprite", "Sprite"},
      {"_bgSprite", "Sprite"},
      {"_starNode", "Node"},
      {"_starSprite", "Sprite", {1, 2, 3}},
      {"_titleLabel", "Label"},
      {"_headClip", "ClippingNode"},
      {"_headSprite", "Sprite"},
      {"_ring", "ProgressTimer"},
      {"_dot", "DrawNode"}}},
    {"samples/SampleWidgets.csb",
     {{"_touchArea", "Widget"},
      {"_okButton", "Button"},
      {"_maskButton", "Button"},
      {"_titleText", "Text"},
      {"_bgImg", "ImageView"},
      {"_listScrollView", "ScrollView"},
      {"_listContent", "Node"},
      {"_progressBar", "LoadingBar"},
      {"_nameEditBox", "EditBox"},
      {"_itemIdEditBox", "TextField"}}},
    {"samples/SamplePopup.csb",
     {{"_touchNode", "Node"},
      {"_ACT_CenterNode", "Node"},
      {"_bgImg", "ImageView"},
      {"_blueBgImg", "ImageView", {1, 2}},
      {"_titleText", "Text"},
      {"_closeButton", "Button"},
      {"_menuBtn", "Button", {1, 2}},
      {"_menuText", "Text", {1, 2}},
      {"_sureBtn", "Button"},
      {"_sureBtnText", "Text"}}},
    {"MainScene.csb",
     {{"_mapScrollView", "ScrollView"},
      {"_coinText", "Text"},
      {"_diamondText", "Text"},
      {"_heartText", "Text"},
      {"_playerLevelText", "Text"},
      {"_coinSprite", "Sprite"},
      {"_diamondSprite", "Sprite"},
      {"_specialItemSpr", "Sprite", {1, 2, 3}},
      {"_specialItemValueText", "Text", {1, 2, 3}},
      {"_speedText", "Text", {1, 2, 3}},
      {"_headNode", "Node"},
      {"_resourceDetailNode", "Node"},
      {"_bottomMenubutton", "Button", {1, 2, 3, 4, 5}},
      {"_bottomMenuSprite", "Sprite", {1, 2, 3, 4, 5}},
      {"_bottomMenuText", "Text", {1, 2, 3, 4, 5}},
      {"_noticeSpr", "Sprite", {1, 2, 3, 4, 5}},
      {"_mainQuestNode", "Node"},
      {"_mainQuestInfoBtn", "Button"},
      {"_questNoticeSpr", "Sprite"},
      {"_periodButton", "Button"},
      {"_headButton", "Button"},
      {"_addDiamondButton", "Button"},
      {"_addCoinButton", "Button"},
      {"_resourceDetailButton", "Button"},
      {"_chatButton", "Button"},
      {"_friendBtn", "Button"},
      {"_consoleButton", "Button"},
      {"_curtainBagButton", "Button"},
      {"_curtainMailButton", "Button"},
      {"_curtainMarketButton", "Button"},
      {"_curtainTaskButton", "Button"},
      {"_popDetailNode", "Node"},
      {"_flyResourceNode", "Node"}}},
    {"CityMapLayer.csb",
     {{"_mapNode", "Node"},
      {"_groundDecorationNode", "Node"},
      {"_buildingNode", "Node"},
      {"_skyNode", "Node"}}},
    {"BuildingLayer.csb",
     {{"_rootNode", "Node"},
      {"_groundSprite", "Sprite"},
      {"_mergeNode", "Node"},
      {"_mergeText", "Text"},
      {"_buildNode", "Node"},
      {"_buildText", "Text"},
      {"_buildingNode", "Node"},
      {"_buildingSprite", "Sprite"},
      {"_buildingNameText", "Text"},
      {"_cdNode", "Node"},
      {"_cdFgSprite", "Sprite"},
      {"_cdValueText", "Text"},
      {"_hammerParentNode", "Node"},
      {"_produceSpr", "Sprite"},
      {"_produceText", "Text"},
      {"_farmNode", "Node"},
      {"_farmSprite", "Sprite"},
      {"_cdText", "Text"},
      {"_debugText", "Text"}}},
    {"BuildGroundLayer.csb", {{"_ACT_CenterNode", "Node"},   {"_blueBgImg", "ImageView", {1, 2}},
                              {"_bgImg", "ImageView"},       {"_buildingSprite", "Sprite"},
                              {"_nameText", "Text"},         {"_levelText", "Text"},
                              {"_costTimeText", "Text"},     {"_buildButton", "Button"},
                              {"_buildText", "Text"},        {"_advButton", "Button"},
                              {"_diamondButton", "Button"},  {"_diamondSprite", "Sprite"},
                              {"_diamondCountText", "Text"}, {"_closeButton", "Button"},
                              {"_touchNode", "Layout"},      {"_advText", "Text"},
                              {"_accText", "Text"},          {"_produceItemsNode", "Node"},
                              {"_costItemPosNode", "Node"},  {"_conditionNode", "Node"},
                              {"_conditionPosNode", "Node"}}},
    {"UpgradeBuildingLayer.csb", {{"_ACT_CenterNode", "Node"},   {"_blueBgImg", "ImageView", {1, 2}},
                                  {"_bgImg", "ImageView"},       {"_buildingSprite", "Sprite"},
                                  {"_nameText", "Text"},         {"_levelText", "Text"},
                                  {"_costTimeText", "Text"},     {"_buildButton", "Button"},
                                  {"_buildText", "Text"},        {"_advButton", "Button"},
                                  {"_diamondButton", "Button"},  {"_diamondSprite", "Sprite"},
                                  {"_diamondCountText", "Text"}, {"_closeButton", "Button"},
                                  {"_touchNode", "Layout"},      {"_advText", "Text"},
                                  {"_accText", "Text"},          {"_titleText", "Text"},
                                  {"_produceTitleText", "Text"}, {"_outPutNode", "Node"},
                                  {"_upgradeNode", "Node"},      {"_upCostNode", "Node"},
                                  {"_maxLevelText", "Text"}}},
    {"ResourceDetailLayer.csb", {{"_bgSpr", "Sprite"}, {"_closeButton", "Button"}}},
    {"ResourceDetailCell.csb",
     {{"_bgSprite", "ImageView"},
      {"_iconSprite", "Sprite"},
      {"_nameText", "Text"},
      {"_valueText", "Text"},
      {"_speedText", "Text"},
      {"_allText", "Text"}}},
    {"OfflineReportLayer.csb",
     {{"_blueBgImg", "ImageView"},
      {"_bgImg", "ImageView"},
      {"_touchNode", "Layout"},
      {"_ACT_CenterNode", "Node"},
      {"_closeButton", "Button"},
      {"_sureButton", "Button"},
      {"_offlineTimeText", "Text"},
      {"_workTimeText", "Text"},
      {"_harvestScrollView", "ScrollView"},
      {"_descText", "Text"},
      {"_titleText", "Text"}}},
    {"PlayerInfoLayer.csb",
     {{"_blueBgImg", "ImageView"},
      {"_bgImg", "ImageView"},
      {"_touchNode", "Layout"},
      {"_ACT_CenterNode", "Node"},
      {"_closeButton", "Button"},
      {"_sureButton", "Button"},
      {"_nameEditBox", "EditBox"},
      {"_renameButton", "Button"},
      {"_descText", "Text"},
      {"_titleText", "Text"}}},
    {"ResureLayer.csb",
     {{"_ACT_CenterNode", "Node"},
      {"_touchNode", "Layout"},
      {"_bgImg", "ImageView"},
      {"_blueBgImg", "ImageView"},
      {"_titleText", "Text"},
      {"_contentText", "Text"},
      {"_itemPosNode", "Node"},
      {"_closeButton", "Button"},
      {"_sureBtn", "Button"}}},
    {"EventDialogLayer.csb",
     {{"_optionButton", "Button", {1, 2, 3}},
      {"_optionText", "Text", {1, 2, 3}},
      {"_dialogSprite", "Sprite"},
      {"_dialogText", "Text"},
      {"_blueBgImg", "ImageView"},
      {"_ACT_CenterNode", "Node"},
      {"_bgImg", "ImageView"},
      {"_touchNode", "Layout"},
      {"_titleText", "Text"},
      {"_closeButton", "Button"}}},
    {"CommonRewardLayer.csb",
     {{"_ACT_CenterNode", "Node"},
      {"_swallowBtn", "Button"},
      {"_actText", "Text"},
      {"_bgSpr", "Sprite"},
      {"_itemPosNode", "Node"}}},
    {"ItemCell.csb",
     {{"_scaleNode", "Node"},
      {"_iconSpr", "Sprite"},
      {"_quaSpr", "Sprite"},
      {"_countText", "Text"},
      {"_starPosNode", "Node"},
      {"_addSpr", "Sprite"},
      {"_infoBtn", "Button"}}},
    {"CellEquipment.csb",
     {{"_scaleNode", "Node"},
      {"_infoBtn", "Button"},
      {"_iconSpr", "Sprite"},
      {"_addSpr", "Sprite"},
      {"_countText", "Text"},
      {"_starPosNode", "Node"}}},
    {"PopChooseEquipmentLayer.csb",
     {{"_ACT_CenterNode", "Node"},
      {"_closeButton", "Button"},
      {"_blueBgImg", "ImageView"},
      {"_tableViewNode", "Node"}}},
    {"ClickFetchLayer.csb",
     {{"_rootNode", "Node"},
      {"_bgSprite", "Sprite"},
      {"_resourceSprite", "Sprite"},
      {"_addText", "Text"},
      {"_progressSprite", "Sprite"}}},
    {"ResourceSimpleCell.csb", {{"_iconSprite", "Sprite"}, {"_valueText1", "Text"}, {"_valueText2", "Text"}}},
    {"RewardFrameCell.csb", {{"_rootNode", "Node"}, {"_iconSprite", "Sprite"}, {"_countText", "Text"}}},
    {"UpgradePeriodItemCell.csb",
     {{"_scaleNode", "Node"},
      {"_itemSprite", "Sprite"},
      {"_titleText", "Text"},
      {"_bgSprite1", "Sprite"},
      {"_bgSprite2", "Sprite"}}},
    {"AdviserCell.csb",
     {{"_scaleNode", "Node"},
      {"_infoBtn", "Button"},
      {"_girlSprite", "Sprite"},
      {"_nameText", "Text"},
      {"_starSprite", "Sprite", {1, 2, 3, 4, 5}},
      {"_bgSprite4", "Sprite"},
      {"_sideBgSprite", "Sprite"},
      {"_bottomBgSprite", "Sprite"},
      {"_statusNode", "Node"},
      {"_levelText", "Text"},
      {"_statusText", "Text"},
      {"_statusBgSprite", "Sprite"},
      {"_workPlaceNode", "Node"},
      {"_worlPlaceValueText", "Text"},
      {"_additionNode", "Node"},
      {"_additionValueText", "Text"},
      {"_additionTitleText", "Text"},
      {"_chooseSpr", "Sprite"},
      {"_noticeSpr", "Sprite"}}},
    {"AdviserLayer.csb",
     {{"_bgSpr", "Sprite"},
      {"_countText", "Text"},
      {"_allHookSprite", "Sprite"},
      {"_allButton", "Button"},
      {"_giftButton", "Button"},
      {"_tableViewNode", "Node"}}},
    {"AdviserDetailLayer.csb",
     {{"_ACT_CenterNode", "Node"},
      {"_rightNode", "Node"},
      {"_getNode", "Node"},
      {"_levelText", "Text"},
      {"_titleText", "Text"},
      {"_propertyText", "Text"},
      {"_abilityText", "Text"},
      {"_expSpr", "Sprite", {1, 2}},
      {"_expText", "Text", {1, 2}},
      {"_upgradeBtn", "Button"},
      {"_upgradeBtnText", "Text"},
      {"_workPlaceNode", "Node"},
      {"_nowWorkValueText", "Text"},
      {"_propertyText2", "Text"},
      {"_abilityText2", "Text"},
      {"_getBtn", "Button"},
      {"_skillNode", "Node"},
      {"_skillIcon", "Sprite"},
      {"_skillNameText", "Text"},
      {"_skilLevelText", "Text"},
      {"_skillAbilityText", "Text"},
      {"_skillAbilityValueText", "Text"},
      {"_skillUpgradeNode", "Node"},
      {"_costItemSpr", "Sprite", {1, 2}},
      {"_costCountText", "Text", {1, 2}},
      {"_needLevelText", "Text"},
      {"_upgradeSkillBtn", "Button"},
      {"_equipNode", "Node"},
      {"_equipPosNode", "Node", {1, 2, 3, 4}},
      {"_equipAllBtn", "Button"},
      {"_takeOffAllBtn", "Button"},
      {"_equNoticeSpr", "Sprite"},
      {"_menuBtn", "Button", {1, 2}},
      {"_menuSpr", "Sprite", {1, 2}},
      {"_menuText", "Text", {1, 2}},
      {"_leftBtn", "Button"},
      {"_rightBtn", "Button"},
      {"_photoButton", "Button"},
      {"_decomposeBtn", "Button"},
      {"_closeButton", "Button"},
      {"_cellPosNode", "Node"},
      {"_bgSprite2", "Sprite"},
      {"_blueBgImg", "ImageView", {1, 2, 3, 4}}}},
    {"UpgradeAdviserTitleLayer.csb",
     {{"_ACT_CenterNode", "Node"},
      {"_touchNode", "Layout"},
      {"_bgImg", "ImageView"},
      {"_blueBgImg", "ImageView"},
      {"_closeButton", "Button"},
      {"_cellPosNode", "Node"},
      {"_titleStringText1", "Text"},
      {"_titleStringText2", "Text"},
      {"_levelStringText1", "Text"},
      {"_levelStringText2", "Text"},
      {"_valueText", "Text"},
      {"_valueStringText1", "Text"},
      {"_valueStringText2", "Text"},
      {"_expSpr", "Sprite", {1, 2}},
      {"_expText1", "Text", {1, 2}},
      {"_expText2", "Text", {1, 2}},
      {"_nameText4", "Text"},
      {"_costSelfText1", "Text"},
      {"_costSelfText2", "Text"},
      {"_upgradeTitleButton", "Button"}}},
};

// The effect animations the screens play by bare file name.
const char* const kEffects[] = {
    "map01_buff.csb",
    "caochang01_buff.csb",
    "UI_binggou_buff.csb",
    "UI_jianzao_buff.csb",
    "UI_zuanshi_cast_1.csb",
    "UI_jinbi_cast_01.csb",
    "TY_effect_shengji_cast.csb",
    "TY_effect_jianzao.csb",
    "ani_cityhall_buff.csb",
    "ani_cityhall_cast.csb",
    "ani_farm_buff.csb",
    "ani_farm_cast.csb",
    "ani_shop_buff.csb",
    "ani_shop_cast.csb",
    "UI_guanka_jiesuo_birth_01.csb",
    "UI_guanka_jiesuo_buff_01.csb",
    "UI_guanka_vs_birth_01.csb",
    "UI_guanka_vs_buff_01.csb",
    "UI_guanka_tongguo_birth_01.csb",
    "UI_guanka_tongguo_buff_01.csb",
    "UI_guanka_jiesuo_cast_01.csb",
    "UI_yijianbinggou_icon.csb",
    "UI_binggou_cast.csb",
    "UI_yijianbinggou_cast_01.csb",
    "keji_xian_1_buff_01.csb",
    "keji_xian_2_buff_01.csb",
    "keji_xian_3_buff_01.csb",
    "keji_xian_1_cast_02.csb",
    "keji_xian_2_cast_02.csb",
    "keji_xian_3_cast_02.csb",
    "car_1_1.csb",
    "car_1_2.csb",
    "car_2_1.csb",
    "car_2_2.csb",
    "car_3_1.csb",
    "car_3_2.csb",
    "car_4_1.csb",
    "car_4_2.csb",
    "car_5_1.csb",
    "car_5_2.csb",
    "car_6_1.csb",
    "car_6_2.csb",
};

// Walks the real layout folder rather than the tables, so a broken file is reported even when no
// table names it.
TEST(PackagedLayouts, EveryFileLoadsWithItsPictures) {
    testing_world::TestWorld world;
    // The checker takes a full folder path, whereas the loader calls in the next two tests pass
    // names without the resource folder.
    runner::LayoutCheck check(std::string(HARBOR_RES_DIR) + "/layout");
    // A lower bound, since the folder may hold layouts that neither table lists. With 42 effects
    // and 26 screens it asks for at least 68 files, so a folder that lost many of them cannot pass
    // just by having no problems. It compares counts, not names; the next two tests load the named
    // files.
    EXPECT_GE(check.files().size(), std::size(kEffects) + std::size(kScreenLayouts));
    // ADD_FAILURE does not stop the test, so one run lists all the problems found.
    for (const auto& problem : check.problems()) ADD_FAILURE() << problem;
}

// Guards the contract between a screen's code and its layout file: renaming a node, retagging it
// or changing its kind in the layout shows up here, as long as the screen's row matches what its
// code binds.
TEST(PackagedLayouts, EachScreenFindsTheNodesItBindsAsTheirKinds) {
    // Not used by name below, but it sets up the host that the loader needs. Declared first, it is
    // destroyed last, after the layouts loaded inside the loop.
    testing_world::TestWorld world;
    for (const auto& screen : kScreenLayouts) {
        // Adds the file name to failure messages in this pass of the loop. The trace for the node
        // name further down nests inside it, so a failure tells both the screen and the node.
        SCOPED_TRACE(screen.file);
        // The result stays in scope for the whole pass. The raw node pointers taken from its tree
        // below must not be kept beyond it.
        auto layout = host::LayoutLoader::getInstance()->loadLayout(screen.file);
        // Fatal, because the lookups below need a tree. The loader's own error text becomes the
        // failure message.
        ASSERT_TRUE(layout) << layout.error;
        for (const auto& b : screen.bound) {
            SCOPED_TRACE(b.name);
            // An empty tag list means a single node bound by name; the continue at the end of this
            // branch skips the array lookup.
            if (b.tags.empty()) {
                host::Node* node = host::bindNodeByName(layout.node.get(), b.name);
                // Must be fatal, since the next line calls a method on the node.
                ASSERT_NE(node, nullptr);
                EXPECT_STREQ(node->kind(), b.kind);
                continue;
            }
            // Rebuilt for each array entry, so that indexes found under one name cannot satisfy
            // another.
            std::map<int, host::Node*> byIndex;
            layout.node->enumerateDescendants([&](host::Node& n) {
                // The remainder in C++ keeps the sign of the tag, so 100 is added and the
                // remainder taken again to land in 0 to 99: 203 gives 3, and -1 gives -1, then 99.
                // If two nodes of this name share an index, the one visited later replaces the
                // earlier.
                if (n.getName() == b.name) byIndex[((n.getTag() % 100) + 100) % 100] = &n;
            });
            for (int tag : b.tags) {
                // Has to come before the next line, where operator[] would insert a null pointer
                // for a missing tag and kind() would then be called on it.
                ASSERT_TRUE(byIndex.count(tag)) << "no node tagged " << tag;
                EXPECT_STREQ(byIndex[tag]->kind(), b.kind);
            }
        }
    }
}

// Covers the second table. It uses load rather than loadLayout, because the result must also carry
// the animation's timeline.
TEST(PackagedLayouts, EffectsLoadByBareNameWithATimeline) {
    testing_world::TestWorld world;
    for (const char* effect : kEffects) {
        SCOPED_TRACE(effect);
        // The name goes in without any folder, just as the table holds it, so finding the file is
        // left to the loader.
        auto loaded = host::LayoutLoader::getInstance()->load(effect);
        ASSERT_TRUE(loaded) << loaded.error;
        // Fatal, as the duration is read through this pointer next. A file that loads but has no
        // animation fails here.
        ASSERT_NE(loaded.timeline, nullptr);
        // A timeline of zero length is rejected too, since an effect with no duration would have
        // nothing to play.
        EXPECT_GT(loaded.timeline->getDuration(), 0);
    }
}

// Gives the checker one good file, one that does not parse as a layout and one with an unresolved
// picture, then compares its report word for word.
TEST(LayoutCheck, ListsFilesThatFailAndPicturesThatAreMissing) {
    testing_world::TestWorld world;
    // Lies in the test's temporary folder, so the packaged layouts are not touched.
    std::string folder = world.writableDir() + "/layouts";
    // Creates "layouts" and "sub" in one call. This must come before the writes, as ofstream does
    // not create folders. The subfolder shows that the checker also looks below the top level.
    std::filesystem::create_directories(folder + "/sub");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the checker reads it.
    std::ofstream(folder + "/Good.csb") << R"({"root": {"kind": "Node"}})";
    // The line break puts "tag" on the file's second line, which is where the ":2" in the expected
    // message comes from. The value true is valid JSON but not a whole number.
    std::ofstream(folder + "/sub/Broken.csb") << "{\"root\": {\"kind\": \"Node\",\n \"tag\": true}}";
    // The frame exists, but the file does not name the atlas that holds it.
    std::ofstream(folder + "/NoAtlas.csb")
        << R"({"root": {"kind": "Node", "children": [{"kind": "Sprite", "name": "_icon", "frame": "xing_0_0.png"}]}})";

    // Made after all three files are written, so that it finds them complete.
    runner::LayoutCheck check(folder);
    // Good.csb, NoAtlas.csb and sub/Broken.csb: a file that fails to load still counts.
    EXPECT_EQ(check.files().size(), 3u);
    // Comparing whole vectors fixes the order as well as the wording, and shows that Good.csb adds
    // no entry. In the node path the root, which has no name in its file, appears by its kind,
    // "Node", followed by the sprite's name.
    EXPECT_EQ(
        check.problems(),
        (std::vector<std::string>{
            folder + "/NoAtlas.csb: /Node/_icon shows \"xing_0_0.png\", which no loaded atlas or manifest "
                     "entry holds",
            folder + "/sub/Broken.csb:2: \"tag\" must be a whole number"}));
    // A folder that does not exist must not count as a clean result, or a mistyped path would pass
    // unnoticed.
    EXPECT_FALSE(runner::LayoutCheck(folder + "/none").ok());
}

}  // namespace

// Every picture and effect animation the packaged tables name is in the packaged resources, so
// that a screen showing a table row finds its picture and the sizes the screens scale by exist.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/FileUtils.h"
#include "host/scene/ResourceManifest.h"
#include "support/PackagedTables.h"

namespace {

using testing_world::kMapHeight;
using testing_world::PackagedTables;

// The seven atlases the main scene loads.
const char* const kAtlases[] = {"main_scene.plist", "main_city.plist", "Tech.plist", "girl1.plist",
                                "new_start.plist",  "map.plist",       "gift.plist"};

// Each helper takes a where text naming the table and the row's id, so a reported problem leads
// straight to the row that holds the bad name.
class PackagedPictures : public PackagedTables {
  protected:
    host::ResourceManifest& manifest = *host::ResourceManifest::getInstance();

    // The search returns at the first atlas that holds the frame, so a problem is reported only
    // once the loop has run out. An atlas the manifest does not know gives null and is passed
    // over, so its frames count as missing unless another atlas has them.
    void expectFrame(const std::string& frame, const std::string& where) {
        for (const char* atlas : kAtlases) {
            const auto* frames = manifest.atlasFrames(atlas);
            if (frames && frames->count(frame)) return;
        }
        problem(where + ": frame " + frame + " is in none of the main scene's atlases");
    }
    void expectTexture(const std::string& file, const std::string& where) {
        // The result is tested before its width is read, so a file unknown to the manifest is
        // reported like one of width 0.
        auto size = manifest.textureSize(file);
        expect(size && size->width > 0, where + ": picture " + file + " is not in the manifest");
    }
    void expectEffect(const std::string& file, const std::string& where) {
        expect(host::FileUtils::getInstance().isFileExist(file), where + ": no effect animation " + file);
    }
};

TEST_F(PackagedPictures, TablesNameOnlyPicturesAndEffectsThatExist) {
    // The table gives only the file name, so the folder is put in front before the lookup: a row
    // with a.png needs building/a.png.
    for (const auto& [id, b] : build_->_buildBaseSheetMap) {
        const std::string where = "C_build " + std::to_string(id);
        expectTexture("building/" + b->_pic, where);
        // A prefix of -1 means the building has no effect; any other prefix must lead to two
        // files, so fx needs both fx_buff.csb and fx_cast.csb.
        if (b->_aniFilePrefix != "-1") {
            expectEffect(b->_aniFilePrefix + "_buff.csb", where);
            expectEffect(b->_aniFilePrefix + "_cast.csb", where);
        }
    }
    for (const auto& [id, it] : item_->getAllItem()) expectFrame(it->_icon, "C_item " + std::to_string(id));
    for (const auto& [id, t] : *tech_->_techSheetMap) expectFrame(t->_pic, "C_tech " + std::to_string(id));
    // The head and half pictures are atlas frames, while _pic is a picture file of its own, looked
    // up without adding a folder.
    for (const auto& [id, a] : adviser_->_adviserSheetMap) {
        const std::string where = "C_manager " + std::to_string(id);
        expectFrame(a->_headIcon, where);
        expectFrame(a->_halfPic, where);
        expectTexture(a->_pic, where);
    }
    for (const auto& [id, levels] : adviser_->_skillSheetMap)
        for (const auto& [level, s] : levels) expectFrame(s->_skillIcon, "C_skill " + std::to_string(id));
    for (const auto& [id, e] : equipment_->_equipmentSheetMap)
        expectFrame(e->_pic, "C_equip " + std::to_string(id));
    for (const auto& [id, options] : event_->_eventDialogSheetMap)
        for (const auto& [option, e] : options) expectFrame(e->_icon, "C_event " + std::to_string(id));
    // The icon column is a prefix here too: npc needs npc1.csb and npc2.csb.
    for (const auto& [id, e] : event_->_eventHappenSheetMap) {
        expectEffect(e->_eventHappenIcon + "1.csb", "C_npc " + std::to_string(id));
        expectEffect(e->_eventHappenIcon + "2.csb", "C_npc " + std::to_string(id));
    }
    // A row without its own icon is skipped, as its _iconStr then need not name a frame.
    for (const auto& [id, r] : shop_->_rechargeShopSheetMap)
        if (r->hasOwnIcon()) expectFrame(r->_iconStr, "C_mall " + std::to_string(id));
}

TEST_F(PackagedPictures, EveryPeriodsMapIsTiled) {
    // A period's map is cut into three columns and one row for each 250 of height, with rows and
    // columns counted from 0. If period 2 has 4 rows, it needs 12 pictures, from map/map_2_0_0.png
    // to map/map_2_3_2.png.
    for (const auto& [period, height] : kMapHeight) {
        const int rows = static_cast<int>(std::ceil(height / 250));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                expectTexture("map/map_" + std::to_string(period) + "_" + std::to_string(r) + "_" +
                                  std::to_string(c) + ".png",
                              "period " + std::to_string(period));
    }
}

}  // namespace

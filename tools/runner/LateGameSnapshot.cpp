/*
 * Builds a login reply as JSON text, taking item, building, adviser, tech and offer ids from the
 * loaded sheets. The other values are constants or fixed formulas over ids and indices, with no
 * random source, so the same tables give the same text. The lists are gathered first and then
 * placed under the keys of one userdata object.
 */
#include "runner/LateGameSnapshot.h"

#include <nlohmann/json.hpp>

#include "app/CommonDef.h"
#include "app/SheetManager/AdviserSheetManager.h"
#include "app/SheetManager/GroundConfigManager.h"
#include "app/SheetManager/ItemConfigManager.h"
#include "app/SheetManager/ShopSheetManager.h"
#include "app/SheetManager/TechConfigManager.h"

namespace runner {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kAdvisers = 300;
constexpr int kItems = 2000;
constexpr int kPeriod = 1;

}  // namespace

// A late-game player over the loaded tables: every ground of the period built at level 5 with
// two advisers, thousands of items, hundreds of advisers with equipment, every tech of the period.
std::string lateGameSnapshot() {
    Json kinds = Json::object();
    int items = 0;
    for (const auto& [line, item] : harbor::ItemConfigManager::getInstance()->getAllItem()) {
        // The counter stands last in the test, so rows skipped for a missing item or a
        // non-positive id or type do not use up the 2000.
        if (!item || item->_idx <= 0 || item->_itemType <= 0 || items++ >= kItems) continue;
        // The count varies with the id and stays below 100000: item 10001 gets 130013 % 100000 =
        // 30013.
        kinds[std::to_string(item->_itemType)][std::to_string(item->_idx)] = item->_idx * 13 % 100000;
    }
    Json buildings = Json::object(), merges = Json::object();
    auto* grounds = harbor::GroundConfigManager::getInstance();
    int guid = 1;
    // Ground indices are taken to run from 1 without gaps: the first index that has no sheet ends
    // the loop.
    for (int idx = 1;; ++idx) {
        const harbor::GroundSheet* ground = grounds->getGroundSheetByPeriodAndGroundIdx(kPeriod, idx);
        if (!ground) break;
        // Ground 10 gets BUID 100010, ST 2 and WK 4; ground 11 gets BUID 100011, ST 0 and WK 5.
        buildings[std::to_string(idx)] = {{"BUID", 100000 + idx},
                                          {"CID", ground->_buildIdx},
                                          {"LV", 5},
                                          {"ST", idx % 10 == 0 ? 2 : 0},
                                          {"MG", Json::array({guid, guid + 1})},
                                          {"WK", idx % 6}};
        merges[std::to_string(idx)] = 20;
        guid = guid % kAdvisers + 2;
    }
    Json advisers = Json::array();
    const std::vector<int> ids = harbor::AdviserSheetManager::getInstance()->getAllAdviserIdTab();
    // An empty id list gives no advisers and keeps the modulo below from dividing by zero. With 40
    // ids, g = 41 picks ids[1] again, so MID may repeat while UNIID stays unique.
    for (int g = 1; g <= kAdvisers && !ids.empty(); ++g)
        advisers.push_back({{"UNIID", g},
                            {"MID", ids[static_cast<size_t>(g) % ids.size()]},
                            {"LV", 1 + g % 60},
                            {"TL", 1 + g % 3},
                            {"SL", 1 + g % 5},
                            {"EQ", Json::object()},
                            {"IBP", 0}});
    Json techs = Json::array();
    // A null list leaves the array empty, and the key is still written.
    if (const auto* all = harbor::TechConfigManager::getInstance()->getAllTechSheetByTime(kPeriod))
        for (const auto& tech : *all) techs.push_back(tech->_techId);
    Json buys = Json::object();
    if (const auto* offers = harbor::ShopSheetManager::getInstance()->getAllShopSheetByTime(kPeriod))
        for (const auto& offer : *offers)
            buys[std::to_string(offer->_shopType)][std::to_string(offer->_shopId)] = 1;
    // nlohmann turns a braced list of pairs that each begin with a string into an object, so PD
    // becomes an object with the keys "2", "101", "201" and "301".
    Json snapshot = {
        {"UserId", 10001},
        {"NickName", "harbor"},
        {"GIM",
         {{"GI", kinds},
          {"PD", {{"2", 400}, {"101", 250}, {"201", 100}, {"301", 50}}},
          {"GIT", {{"2", 1e9}}}}},
        {"BDM", {{"CT", kPeriod}, {"MB", buildings}, {"LS", merges}}},
        {"TECM", {{"MT", techs}}},
        {"MMM", {{"MM", advisers}}},
        {"MSH", {{"SBC", buys}, {"SRC", {{"0", 3}, {"1", 1}}}}},
        {"MTM",
         {{"GI", Json::object()}, {"MTI", 1500}, {"DV", {{"0", 40}, {"4", 3000}}}, {"DR", Json::object()}}},
        {"MACH", {{"AR", Json::object()}}},
        {"MUM",
         {{"UNID", 7001},
          {"UNL", 1},
          {"CD", 0},
          {"AL", Json::array()},
          {"US", true},
          {"DL", Json::array({601})},
          {"RTC", Json::array()}}},
    };
    // ret must be 1 here: LiveClient::onMessage takes any other value as a refused login.
    return Json{{"ActionId", harbor::K_SOCKET_SHAKEHAND_GAME}, {"ret", 1}, {"userdata", snapshot}}.dump();
}

}  // namespace runner

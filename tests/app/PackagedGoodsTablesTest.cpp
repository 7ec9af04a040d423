// Checks the packaged street-event, path, adviser, item, drop, equipment, property, shop, recharge,
// month-card and video tables under res/config: the invariants of docs/data.md and every reference
// they make.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/PackagedTables.h"

namespace {

using namespace harbor;
using testing_world::kMapHeight;
using testing_world::PackagedTables;

// Item kinds (EItemType).
constexpr int kSpecial = 3, kGift = 5, kEquipment = 6, kFragment = 7, kRecruit = 8;

// Builds the start of a failure message, such as "C_item 100", so that a broken row can be found
// in its table.
std::string at(const char* table, int id) {
    return std::string(table) + " " + std::to_string(id);
}

// Checks each item row by itself, then the link from its kind to the table that completes it. The
// opposite links, from those tables back to an item of the right kind, are checked here for gifts
// and in the equipment and adviser tests for the others.
TEST_F(PackagedTables, Items) {
    std::vector<int> specials;
    for (const auto& [line, sheet] : item_->getAllItem()) {
        const std::string where = at("C_item", sheet->_idx);
        // Looks the id up again and compares addresses. If two rows share an id, the lookup can
        // return only one of them, so the other row fails.
        expect(item(sheet->_idx) == sheet.get(), where + ": the id stands twice");
        expectLanguageKey(sheet->_name, where);
        expectLanguageKey(sheet->_desc, where);
        expect(sheet->_itemType >= 0 && sheet->_itemType <= kRecruit, where + ": unknown kind");
        expect(sheet->_quality >= 1 && sheet->_quality <= 7, where + ": quality outside 1-7");
        // Period 0 marks an item tied to no period, so it is exempt from the period check.
        if (sheet->_period != 0) expectPeriod(sheet->_period, where);
        if (sheet->canBeSold()) {
            // The item received must exist before its kind is read, and kinds 0 to 2 count as
            // currency here. The count must be positive, or a sale would pay nothing.
            expect(item(sheet->_sellItemId) && item(sheet->_sellItemId)->_itemType <= 2 &&
                       sheet->_sellItemCount > 0,
                   where + ": sold for something that is not a currency");
        }
        expect(sheet->_itemBagType >= -1 && sheet->_itemBagType <= 4, where + ": unknown bag tab");
        // Collected in the order in which the rows are walked, because the comparison further down
        // depends on order as well as on content.
        if (sheet->_itemType == kSpecial) specials.push_back(sheet->_idx);
        if (sheet->_itemType == kGift)
            expect(item_->_giftItemSheetMap.count(sheet->_idx) == 1, where + ": gift without a drop");
        if (sheet->_itemType == kEquipment)
            expect(equipment_->getEquipmentSheet(sheet->_idx) != nullptr,
                   where + ": equipment without a row");
        if (sheet->_itemType == kFragment)
            expect(adviser_->getComposeSheet(sheet->_idx) != nullptr, where + ": fragment without a recipe");
    }
    // The currencies and resources the client names by id.
    const std::vector<std::pair<int, int>> fixed = {{0, 0},   {1, 1},   {2, 2},   {100, 3},
                                                    {101, 3}, {102, 3}, {201, 4}, {301, 4}};
    // Each pair is an item id and the kind it must have, so {201, 4} means that item 201 exists
    // and is of kind 4.
    for (const auto& [id, kind] : fixed)
        expect(item(id) && item(id)->_itemType == kind, at("C_item", id) + ": missing or of another kind");
    EXPECT_EQ(specials, (std::vector<int>{100, 101, 102}))
        << "the top bar shows exactly these, in this order";
    // Periods 1 to 3 must each have items; a period without any is expected to come back as null.
    for (int period = 1; period <= 3; ++period)
        expect(item_->getItemSheetVecByPeriod(period) != nullptr,
               "C_item: period " + std::to_string(period) + " has no resource");

    // The way back: a row in the gift table must belong to an item of the gift kind, and its drop
    // must exist.
    for (const auto& [gift, dropId] : item_->_giftItemSheetMap) {
        expect(item(gift) && item(gift)->_itemType == kGift, at("C_gift_item", gift) + ": not a gift item");
        expectDrop(dropId, at("C_gift_item", gift));
    }
    // Global value 6 holds the id of the first-recharge gift, which leads to its drop and then to
    // the drop's rows. A missing step falls back to 0, which is no valid drop id, so a broken
    // chain is reported by the check below.
    const int firstRecharge = static_cast<int>(values_->getGlobalValue(6).value_or(0));
    const auto* firstDrop = drop_->getDropSheetVec(item_->getGiftDropId(firstRecharge).value_or(0));
    expect(firstDrop && firstDrop->size() >= 3,
           "first-recharge gift: fewer than the three rows its screen shows");
}

TEST_F(PackagedTables, Drops) {
    for (const auto& [id, list] : drop_->_dropIdSheetMap) {
        const std::string where = at("C_drop", id);
        expect(id > 0, where + ": not a drop id");
        // The same drop is held twice, as a list of rows and as a collection keyed by item. An
        // item that stands twice adds two rows but one key, so the sizes differ: items 1, 2, 1
        // give 3 against 2.
        expect(list.size() == drop_->_dropSheetMap.at(id).size(), where + ": an item stands twice");
        for (const auto& sheet : list) {
            expectItem(sheet->_itemId, where);
            expect(sheet->_itemCount > 0, where + ": gives nothing");
        }
    }
}

TEST_F(PackagedTables, EquipmentAndProperties) {
    // Gathers the slots that occur, to check after the loop that none of the four is left without
    // equipment.
    std::set<int> slots;
    for (const auto& [id, sheet] : equipment_->_equipmentSheetMap) {
        const std::string where = at("C_equip", id);
        // Pairs with the item test, which demands an equipment row for each item of this kind;
        // together they keep the two tables in step.
        expect(item(id) && item(id)->_itemType == kEquipment, where + ": not an equipment item");
        expect(sheet->_type >= 1 && sheet->_type <= 4, where + ": unknown slot");
        slots.insert(sheet->_type);
        if (sheet->isComposable()) {
            // Composing must lead to an existing row of the same slot, so a piece cannot turn into
            // one that is worn elsewhere. The pointer is tested before its slot is read.
            const auto* made = equipment_->getEquipmentSheet(sheet->_composeEquId);
            expect(made && made->_type == sheet->_type, where + ": composes into another slot or nothing");
            expectItem(sheet->_composeCostItemId, where);
        } else {
            // A row that cannot be composed must not name a result; zero or a negative id stands
            // for none.
            expect(sheet->_composeEquId <= 0, where + ": composes at no cost");
        }
        expect(property_->getPropertySheetById(sheet->_propertyId) != nullptr,
               where + ": property is missing");
        expect(sheet->_propertyValue > 0, where + ": no bonus");
    }
    expect(slots == std::set<int>{1, 2, 3, 4}, "C_equip: a slot has no equipment");

    for (const auto& [id, sheet] : property_->_propertySheetMap) {
        // The unit tells how a bonus is read: 0 is a plain number and 1 is parts per ten thousand,
        // so 500 would mean 5 percent.
        expect(sheet->_valueType == 0 || sheet->_valueType == 1, at("C_prop", id) + ": unknown unit");
        expectLanguageKey(sheet->_name, at("C_prop", id));
    }
    // Research time in seconds, and the industry bonuses of skills.
    expect(property_->getPropertySheetById(1) && property_->getPropertySheetById(1)->_valueType == 0,
           "C_prop 1: not a plain number");
    // These five ids are looked up directly, and a plain-number unit on one of them would change
    // the meaning of the bonus.
    for (int industry : {11, 12, 13, 14, 15})
        expect(property_->getPropertySheetById(industry) &&
                   property_->getPropertySheetById(industry)->_valueType == 1,
               at("C_prop", industry) + ": not a per-ten-thousand bonus");
}

TEST_F(PackagedTables, Advisers) {
    // The list keeps an entry per row while the map keeps one per id, so a repeated id makes the
    // list longer than the map.
    expect(adviser_->_allAdviserIdTab.size() == adviser_->_adviserSheetMap.size(),
           "C_manager: an id stands twice");
    for (const auto& [id, sheet] : adviser_->_adviserSheetMap) {
        const std::string where = at("C_manager", id);
        expectLanguageKey(sheet->_name, where);
        expectLanguageKey(sheet->_infoStr, where);
        // Dismissal is looked up by star and not by adviser, so one row serves all advisers of
        // that star.
        expect(adviser_->getDecomposeSheet(sheet->_star) != nullptr,
               where + ": no dismissal row for its star");
        expect(property_->getPropertySheetById(sheet->_propertyId) != nullptr,
               where + ": property is missing");
        // Asks for level 1 of the skill, where it starts; the higher levels are covered by the
        // skill loop below.
        expect(adviser_->getSkillSheet(sheet->_skillId, 1) != nullptr, where + ": skill is missing");
    }

    const auto& levels = adviser_->_upgradeSheetMap;
    expectCounted(levels, "C_manager_lvup");
    int title = 0;
    for (const auto& [level, sheet] : levels) {
        const std::string where = at("C_manager_lvup", level);
        // Level 1 is where an adviser begins, so its item is not checked.
        if (level > 1) expectItem(sheet->_needItemId, where);
        expect(adviser_->getTitleSheet(sheet->_needTitle) != nullptr, where + ": title is missing");
        // The required title may stay the same or rise from level to level: 1, 1, 2 passes and 1,
        // 2, 1 fails. This relies on the levels being walked in ascending order.
        expect(sheet->_needTitle >= title, where + ": needs a lower title than the level before");
        title = sheet->_needTitle;
    }

    expectCounted(adviser_->_titleSheetMap, "C_manager_title");
    for (const auto& [rank, sheet] : adviser_->_titleSheetMap) {
        const std::string where = at("C_manager_title", rank);
        expectLanguageKey(sheet->_titleName, where);
        for (const auto& cost : sheet->_upgradeCostItemTab) expectItem(cost._itemId, where);
        // Each title must be the requirement of some level, otherwise it would have no highest
        // level of its own.
        expect(adviser_->getAdviserMaxLevelByTitle(rank) > 0, where + ": no level needs it");
    }

    for (const auto& [skill, skillLevels] : adviser_->_skillSheetMap) {
        const std::string where = at("C_skill", skill);
        expectCounted(skillLevels, where);
        for (const auto& [level, sheet] : skillLevels) {
            const std::string atLevel = where + " level " + std::to_string(level);
            expectLanguageKey(sheet->_skillName, atLevel);
            // Taking the number of levels as the top level works only if they run from 1 without
            // gaps, which is why they are checked just before. With levels 1, 2 and 4 the size
            // would be 3 and no level would count as the top.
            const bool top = level == static_cast<int>(skillLevels.size());
            // Works in both directions: a top level with a cost fails, and so does a lower level
            // without one.
            expect(sheet->_upgradeCostItemTab.empty() == top, atLevel + ": only the top level costs nothing");
            for (const auto& cost : sheet->_upgradeCostItemTab) expectItem(cost._itemId, atLevel);
            expect(property_->getPropertySheetById(sheet->_propertyId) != nullptr,
                   atLevel + ": property is missing");
        }
    }

    for (const auto& [fragment, sheet] : adviser_->_composeSheetMap) {
        const std::string where = at("C_manager_compose", fragment);
        expect(item(fragment) && item(fragment)->_itemType == kFragment, where + ": not a fragment");
        expect(sheet->_needCount > 0, where + ": needs no fragments");
        // An id of zero or less names no particular adviser and is accepted; a positive one must
        // exist.
        if (sheet->_adviserId > 0)
            expect(adviser_->_adviserSheetMap.count(sheet->_adviserId) == 1, where + ": adviser is missing");
    }

    for (const auto& [type, options] : adviser_->getRecruitSheetMap())
        for (const auto& sheet : options) {
            const std::string where = at("C_manager_get", sheet->_optainId);
            expectLanguageKey(sheet->_desStr, where);
            expect(sheet->_count > 0, where + ": draws nobody");
            expect(item(sheet->_costItemId) && item(sheet->_costItemId)->_itemType == kRecruit,
                   where + ": not paid in recruit papers");
            // A recruit option may leave out the shop offer for its paper with an id of zero or
            // less, but an id it does name must be on sale.
            expect(sheet->_costItemShopId <= 0 || shop_->getShopSheetById(sheet->_costItemShopId),
                   where + ": the paper's offer is missing");
            expect(adviser_->getOddsSheetVec(sheet->_oddsSheetMapId) != nullptr,
                   where + ": odds are missing");
            if (sheet->_extraRewardId > 0) expectItem(sheet->_extraRewardId, where);
        }
    // Whatever star a draw can give must also have a dismissal row, or an adviser drawn with it
    // could not be dismissed.
    for (const auto& [group, odds] : adviser_->_oddsSheetMap)
        for (const auto& sheet : odds)
            expect(adviser_->getDecomposeSheet(sheet->_star) != nullptr,
                   at("C_manager_drop", group) + ": unknown star");
    for (const auto& [star, sheet] : adviser_->_deComposeSheetMap)
        expectItem(sheet->_rewardTab.front()._itemId, at("C_manager_decompose", star));
}

TEST_F(PackagedTables, StreetEventsAndPaths) {
    std::set<int> periods;
    for (const auto& [id, happening] : event_->_eventHappenSheetMap) {
        const std::string where = at("C_npc", id);
        expectPeriod(happening->_eventHappenPeriod, where);
        periods.insert(happening->_eventHappenPeriod);
        // The chance is counted in parts per ten thousand, so 2500 is one in four; both ends of
        // the range are allowed.
        expect(happening->_eventHappenRatio >= 0 && happening->_eventHappenRatio <= 10000,
               where + ": chance outside 0-10000");
        expect(happening->_eventHappenCD >= 0, where + ": negative cool-down");
        // The upper limit matches the popup, which shows no more than three options.
        const int options = event_->getEventOptionCount(happening->_eventHappenEventId);
        expect(options >= 1 && options <= 3, where + ": its event has no 1 to 3 options");
        const auto* points = path_->getPathSheetById(happening->_eventHappenPathId);
        // A path needs a start and an end, hence at least two points.
        expect(points && path_->getPathPointCount(happening->_eventHappenPathId) >= 2,
               where + ": its path has no two points");
        // Skips the point check when there is no path to walk or no known map height for the
        // period, since the height lookup below would throw for an unknown period.
        if (!points || !kMapHeight.count(happening->_eventHappenPeriod)) continue;
        for (const auto& [point, sheet] : *points)
            expect(sheet->_x >= 0 && sheet->_x <= 750 && sheet->_y >= 0 &&
                       sheet->_y <= kMapHeight.at(happening->_eventHappenPeriod),
                   where + ": point " + std::to_string(point) + " lies outside its period's map");
    }
    // Comparing whole sets reports a period without events as well as a period outside 1 to 3.
    expect(periods == std::set<int>{1, 2, 3}, "C_npc: a period has no street event");

    for (const auto& [id, options] : event_->_eventDialogSheetMap) {
        const std::string where = at("C_event", id);
        expectCounted(options, where);
        expect(options.size() <= 3, where + ": more options than the popup shows");
        for (const auto& [option, sheet] : options) {
            // The event's own text is checked on its first option alone, while each option needs
            // its own label.
            if (option == 1) expectLanguageKey(sheet->_dialogString, where);
            expectLanguageKey(sheet->_optionString, where);
            expectItem(sheet->_rewardId, where);
            expect(sheet->_rewardCount > 0, where + ": an option gives nothing");
        }
    }
    // Covers paths that no street event uses too, since the loop above reaches only those that are
    // referred to.
    for (const auto& [id, points] : path_->_pathSheetMap) expectCounted(points, at("C_path", id));
}

TEST_F(PackagedTables, MarketRechargeMonthCardAndVideo) {
    // Ends the test if the map was not filled, because the next statement reads through it.
    ASSERT_TRUE(shop_->_shopSheetIdMap.has_value());
    // Adds up the offers of the separate periods and compares the sum with the map keyed by order
    // id. An id used twice, even in two different periods, takes one place in the map but counts
    // twice in the sum.
    expect(
        shop_->_shopSheetIdMap->size() ==
            [&] {
                size_t rows = 0;
                for (const auto& [period, offers] : shop_->_shopSheetPeriodMap) rows += offers.size();
                return rows;
            }(),
        "C_shop: an order id stands twice");
    for (const auto& [period, offers] : shop_->_shopSheetPeriodMap) {
        const std::string where = at("C_shop period", period);
        expectPeriod(period, where);
        std::set<int> types;
        for (const auto& offer : offers) {
            const std::string atOffer = at("C_shop", offer->_shopId);
            expect(offer->_shopType == 0 || offer->_shopType == 1, atOffer + ": neither buy nor sell");
            // The order id carries the period and the list: 10213 divided by 100 gives 102, so
            // period 2, and 13 divided by 10 gives 1, the sell list. The last digit is free, which
            // leaves room for ten offers per list and period.
            expect(offer->_shopId / 100 == 100 + period && offer->_shopId % 100 / 10 == offer->_shopType,
                   atOffer + ": order id outside its period's and list's range");
            types.insert(offer->_shopType);
            expectItem(offer->_itemId, atOffer);
            expectItem(offer->_costItemId, atOffer);
            expect(offer->_itemCount > 0 && offer->_realPrice > 0, atOffer + ": an empty side");
        }
        // Both lists must occur in each period that has a market.
        expect(types == std::set<int>{0, 1}, where + ": no buy and sell lists");
    }
    // The opposite direction: a period in the time table must have offers, which the loop above
    // could not notice as it walks only periods that have some.
    for (const auto& [period, sheet] : period_->_periodSheetMap)
        expect(shop_->_shopSheetPeriodMap.count(period) == 1, at("C_time", period) + ": no market");
    for (int type : {0, 1}) {
        const auto* cd = shop_->getShopCDSheetById(type);
        // The cost type is used as an item id here, so it has to name an existing item; zero free
        // refreshes are allowed.
        expect(cd && item(cd->_costType) && cd->_freeTimes >= 0,
               at("C_shop_cd", type) + ": missing or unpaid");
    }

    expect(!shop_->getRechargeShopSheetVec().empty(), "C_mall: nothing is listed");
    for (const auto& [id, offer] : shop_->_rechargeShopSheetMap) {
        const std::string where = at("C_mall", id);
        expectItem(offer->_itemId, where);
        expect(offer->_itemCount > 0 && offer->_costItemCount > 0, where + ": free or empty");
        // Only -1 means that no gift comes with the offer; any other value, 0 included, must be an
        // existing drop.
        if (offer->_giftId != -1) expectDrop(offer->_giftId, where);
    }
    const auto* card = shop_->getMonthCardSheet();
    // Stops the test when there is no month card, since the checks that follow read its fields.
    ASSERT_NE(card, nullptr);
    expectItem(card->_itemId, "C_month_card");
    expectDrop(card->_dayGiftId, "C_month_card");
    for (const auto& key : card->_desTab) expectLanguageKey(key, "C_month_card");
    // The card is bought through a recharge offer, so the shop id it names has to be found there.
    expect(shop_->getRechargeShopSheetByShopId(card->_shopId) != nullptr,
           "C_month_card: its offer is missing");

    for (const auto& [id, video] : video_->_videoAdvSheetMap)
        expectDrop(video->_videoAdvDropId, at("C_video", id));
}

}  // namespace

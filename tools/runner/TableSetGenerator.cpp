/*
 * Fills a folder with tab-separated tables made by counting loops, so that a reference to another
 * record can be computed from the loop counter instead of looked up. Each table is collected in a
 * TableText, saved as a .t1 file and added to the byte total. Two objects are passed by reference
 * between the writers: the Spread that supplies varied numbers, and the language table that
 * gathers the texts behind the keys. The order of the writers therefore shapes the drawn values,
 * and the language file has to be saved after the last text is added.
 */
#include "runner/TableSetGenerator.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

namespace runner {

namespace {

// A deterministic spread of values, the same set on every run.
class Spread {
  public:
    // Returns 0 to below - 1. The shift keeps the top 31 bits, which fit a non-negative int and
    // vary better than the low bits of such a generator. below has to be positive, since zero
    // would divide by zero.
    int next(int below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(below));
    }

  private:
    // A fixed start makes each new Spread repeat the same sequence. Every draw moves the state, so
    // adding or removing one changes the values drawn after it.
    uint64_t state_ = 42;
};

// Builds one table in memory. Nothing is escaped, so a text holding a real tab or newline would
// split its cell or row.
class TableText {
  public:
    TableText& cell(long long value) {
        separate();
        text_ += std::to_string(value);
        return *this;
    }
    // tenths has to be 0 to 9, as it stands for one digit after the point: (5, 5) gives 5.5, but
    // (5, 10) would give 5.10.
    TableText& fraction(int whole, int tenths) {
        separate();
        text_ += std::to_string(whole) + "." + std::to_string(tenths);
        return *this;
    }
    TableText& cell(const std::string& value) {
        separate();
        text_ += value;
        return *this;
    }
    TableText& cells(std::initializer_list<long long> values) {
        for (long long v : values) cell(v);
        return *this;
    }
    void endRow() {
        text_ += '\n';
        rowStart_ = true;
    }
    const std::string& text() const { return text_; }

  private:
    // The tab goes before a cell rather than after it, so no row ends in a tab. endRow sets
    // rowStart_ again for the first cell of the next row.
    void separate() {
        if (!rowStart_) text_ += '\t';
        rowStart_ = false;
    }
    std::string text_;
    bool rowStart_ = true;
};

// The building level rows cycle through these ids. size.items has to reach 301 for each of them to
// have a row in the item table.
const char* const kItemIds[] = {"2", "101", "102", "201", "301"};

// Buildings show what the package holds, as a player's tables name them: a start-up over the set
// then draws the city rather than logging a missing picture per ground.
const char* const kBuildingPictures[] = {"cityhall.png", "house.png",   "farm.png",   "power.png",
                                         "shop.png",     "factory.png", "lumber.png", "quarry.png"};
const char* const kBuildingAnimations[] = {"ani_cityhall", "ani_farm", "ani_shop"};

// Binary mode keeps a newline one byte on Windows too, so the file matches the returned size. A
// file that cannot be opened leaves the stream failed, which ends in the exception.
size_t save(const std::string& folder, const std::string& name, const TableText& table) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out << table.text();
    if (!out) throw std::runtime_error("cannot write " + folder + "/" + name);
    return table.text().size();
}

// Returns the key so that the call can sit inside a cell of another table: the key goes there and
// the text goes to the language table in one step. Callers keep keys distinct by putting the
// record's number in them.
std::string addText(TableText& language, const std::string& key, const std::string& value) {
    language.cell(key).cell(value).endRow();
    return key;
}

// Items 1..n of every kind, gifts, drops, equipment and properties.
size_t writeItemTables(const std::string& folder, const TableSetSize& size, Spread& spread,
                       TableText& language) {
    size_t bytes = 0;
    TableText items;
    TableText gifts;
    for (int i = 1; i <= size.items; ++i) {
        const std::string id = std::to_string(i);
        // Kinds cycle through 0 to 8, and other rows count on that: kind 5 gets a gift row below,
        // and the adviser recipes name items of kind 7. Item 14 has 14 % 9 = 5, so it gets a gift.
        const int kind = i % 9;
        items.cell(i).cell(addText(language, "item_name_" + id, "物品" + id));
        items.cell(addText(language, "item_desc_" + id, "物品|说明" + id))
            .cell("item_" + std::to_string(i % 80) + ".png");
        // Every fourth item names a period and the others hold 0. With 20 periods, item 8 gives 1
        // + 8 % 20 = 9.
        items.cells(
            {kind, 1 + i % 7, i % 4 == 0 ? 1 + i % size.periods : 0, i % 3 ? 2 : -1, 10LL * (i % 50)});
        items.cell(kind <= 3 ? 0 : 1 + kind % 4).endRow();
        if (kind == 5) gifts.cells({i, 1 + spread.next(size.drops)}).endRow();
    }
    bytes += save(folder, "C_item.t1", items);
    bytes += save(folder, "C_gift_item.t1", gifts);

    // The last cell is cut to a whole number: six items get 10000 / 6 = 1666 each, 9996 together.
    // Items are drawn independently, so one drop may name an item twice.
    TableText drops;
    for (int d = 1; d <= size.drops; ++d)
        for (int r = 0; r < size.itemsPerDrop; ++r)
            drops.cells({d, 1, 1, 1 + spread.next(size.items), 10LL * (r + 1), 10000 / size.itemsPerDrop})
                .endRow();
    bytes += save(folder, "C_drop.t1", drops);

    TableText equipment;
    for (int e = 1; e <= size.equipment; ++e) {
        // Odd rows compose into the next one, so 1 names 2. The size test matters when the count
        // is odd: with 5 rows, row 5 has no row 6 to name and gets zeros instead.
        const bool composes = e % 2 == 1 && e < size.equipment;
        equipment.cells(
            {e, 1 + e % 4, composes ? e + 1 : 0, composes ? 3 : 0, composes ? 414 : 0, composes ? 5 : 0});
        equipment.cells({11 + e % 5, 100LL * (1 + e % 9)})
            .cell("equip_" + std::to_string(e % 40) + ".png")
            .endRow();
    }
    bytes += save(folder, "C_equip.t1", equipment);

    TableText properties;
    for (int p = 1; p <= 100; ++p)
        properties.cells({p, p > 10 ? 1 : 0})
            .cell(addText(language, "prop_name_" + std::to_string(p), "属性"))
            .endRow();
    bytes += save(folder, "C_prop.t1", properties);
    return bytes;
}

// Advisers with their levels, skills, titles, recipes, recruit options, odds and dismissal returns.
size_t writeAdviserTables(const std::string& folder, const TableSetSize& size, TableText& language) {
    size_t bytes = 0;
    TableText advisers;
    TableText skills;
    // The item ids in this table reach 9 * advisers - 2, which is 17998 for 2000 advisers, so
    // size.items has to be at least that large.
    TableText compose;
    for (int a = 1; a <= size.advisers; ++a) {
        const std::string id = std::to_string(a);
        advisers.cell(a).cell(addText(language, "adviser_name_" + id, "顾问" + id));
        advisers.cell(addText(language, "adviser_info_" + id, "顾问|简介")).cell("head_" + id + ".png");
        advisers.cell("half_" + id + ".png").cell("pic_" + id + ".png");
        advisers.cells({1 + a % 5, 11 + a % 5, 500, a, 1000}).endRow();
        for (int l = 1; l <= size.skillLevels; ++l) {
            skills.cell(a).cell(addText(language, "skill_name_" + id + "_" + std::to_string(l), "技能"));
            skills.cell("skill_" + std::to_string(a % 30) + ".png").cell(l);
            // The last level has no next one to pay for, so its cells are zero. Both branches
            // write four cells, which keeps the later columns aligned.
            if (l < size.skillLevels)
                skills.cells({412, 2LL * l, 2, 1000LL * l});
            else
                skills.cells({0, 0, 0, 0});
            skills.cells({5LL * l, 11 + a % 5}).fraction(100 * l, 5).endRow();
        }
        // Item ids of kind 7 (fragments) are 9k + 7.
        compose.cells({9 * (a - 1) + 7, 10, 1 + a % 5, a}).endRow();
    }
    bytes += save(folder, "C_manager.t1", advisers);
    bytes += save(folder, "C_skill.t1", skills);
    bytes += save(folder, "C_manager_compose.t1", compose);

    TableText levels;
    // The titles share the levels evenly. Whole numbers need the multiplication before the
    // division: with 300 levels, level 30 gives 290 / 300 = 0 and title 1, level 31 gives title 2,
    // and level 300 gives title 10.
    const int titles = 10;
    for (int l = 1; l <= size.adviserLevels; ++l)
        levels.cells({l, l > 1 ? 411 : 0, 2LL * (l - 1), 1 + (l - 1) * titles / size.adviserLevels}).endRow();
    bytes += save(folder, "C_manager_lvup.t1", levels);

    TableText ranks;
    for (int t = 1; t <= titles; ++t)
        ranks.cell(t)
            .cell(addText(language, "adviser_title_" + std::to_string(t), "头衔"))
            .cells({t, 413, t, 2, 10000LL * t, 100LL * t})
            .endRow();
    bytes += save(folder, "C_manager_title.t1", ranks);

    TableText recruit;
    TableText odds;
    for (int o = 1; o <= 100; ++o) {
        // 1 + o % 10 stays within 1 to 10, the groups the odds loop below writes; change both
        // together.
        recruit.cells({o, 1 + o % 10})
            .cell("type")
            .cell(addText(language, "recruit_des_" + std::to_string(o), "招募"));
        recruit.cells({o % 2 ? 1 : 10, 86400, 8, o % 2 ? 1 : 10, 1000001, 1 + o % 10, 2, 100}).endRow();
    }
    for (int g = 1; g <= 10; ++g)
        for (int star = 1; star <= 5; ++star) odds.cells({g, star, 1000LL * (6 - star)}).endRow();
    bytes += save(folder, "C_manager_get.t1", recruit);
    bytes += save(folder, "C_manager_drop.t1", odds);

    TableText decompose;
    for (int star = 1; star <= 5; ++star) decompose.cells({star, 2, 1000LL * star, 5000}).endRow();
    bytes += save(folder, "C_manager_decompose.t1", decompose);
    return bytes;
}

// Street events with their options, one happening and one path each.
size_t writeEventTables(const std::string& folder, const TableSetSize& size, Spread& spread,
                        TableText& language) {
    size_t bytes = 0;
    TableText happenings;
    TableText events;
    TableText paths;
    // One loop writes all three tables, so the number e means the same record in each.
    // optionsPerEvent and pointsPerPath have to be at least 1, or an event or path named by a
    // happening would have no row.
    for (int e = 1; e <= size.events; ++e) {
        const std::string id = std::to_string(e);
        happenings.cell(e).cell("car_" + std::to_string(e % 6) + "_");
        happenings.cells({1 + e % size.periods, e, 100LL * (e % 100), 300}).cell(e);
        happenings.cell(e % 2 ? "-1" : "car_horn.mp3").endRow();
        // Added once, outside the option loop: the option rows repeat the key, while the language
        // table gets a single row for it.
        const std::string dialog = addText(language, "event_text_" + id, "街头|事件" + id);
        for (int o = 1; o <= size.optionsPerEvent; ++o) {
            events.cell(e).cell("event_" + std::to_string(e % 20) + ".png").cell(dialog).cell(o);
            events.cell(addText(language, "event_option_" + id + "_" + std::to_string(o), "选项"));
            events.cells({2, 100LL * o}).endRow();
        }
        // The first coordinate runs from 0.0 to 749.9, so it stays inside the city width of 750.
        for (int p = 1; p <= size.pointsPerPath; ++p)
            paths.cells({e, p}).fraction(spread.next(750), spread.next(10)).cell(spread.next(2500)).endRow();
    }
    bytes += save(folder, "C_npc.t1", happenings);
    bytes += save(folder, "C_event.t1", events);
    bytes += save(folder, "C_path.t1", paths);
    return bytes;
}

// A market per period, its refresh rules, the recharge offers, the month card and the adverts.
size_t writeShopTables(const std::string& folder, const TableSetSize& size, Spread& spread,
                       TableText& language) {
    size_t bytes = 0;
    TableText offers;
    for (int p = 1; p <= size.periods; ++p)
        for (int o = 1; o <= size.offersPerPeriod; ++o) {
            // o % 2 gives the types 0 and 1, the two that get refresh rules below. The fourth cell
            // stays unique while a period has fewer than 1000000 offers: period 3, offer 7 gives
            // 3000007.
            offers.cells({o % 2, p, o, 1000000LL * p + o, 1 + spread.next(size.items), 10});
            offers.cell("shop_" + std::to_string(o % 30) + ".png").cells({2, 600, 500, o % 4}).endRow();
        }
    bytes += save(folder, "C_shop.t1", offers);

    TableText refresh;
    for (int type : {0, 1}) refresh.cells({type, 1, 14400, 1, 20, 3}).endRow();
    bytes += save(folder, "C_shop_cd.t1", refresh);

    TableText mall;
    // Only every fifth offer names a drop, so the spread is drawn on those rows alone. The ids
    // start at 20001.
    for (int m = 1; m <= size.rechargeOffers; ++m)
        mall.cell(20000 + m)
            .cell(1)
            .cell(m % 3 ? "mall_" + std::to_string(m % 6) + ".png" : "-1")
            .cells({60LL * m, 0, 6LL * m, 6LL * m, m % 5 ? -1 : 1 + spread.next(size.drops), m % 10 ? 1 : 0,
                    -1, 0})
            .endRow();
    bytes += save(folder, "C_mall.t1", mall);

    TableText card;
    card.cells({450, 30, 7200, 1, 1, 600});
    for (int d = 1; d <= 4; ++d)
        card.cell(addText(language, "month_card_des_" + std::to_string(d), "月卡特权"));
    // 20001 is the id of the first recharge offer, so rechargeOffers has to be at least 1.
    card.cell(20001).endRow();
    bytes += save(folder, "C_month_card.t1", card);

    TableText video;
    for (int v = 1; v <= 100; ++v)
        video.cells({v, 1000001, 2000000LL + v, 600, 30, 5, 1 + v % size.drops, 0, 0}).endRow();
    bytes += save(folder, "C_video.t1", video);
    return bytes;
}

// The main quest line, daily quests with the chest, achievements, the union tables and the mail
// templates.
size_t writeQuestUnionMailTables(const std::string& folder, const TableSetSize& size, TableText& language) {
    size_t bytes = 0;
    TableText quests;
    for (int q = 1; q <= size.mainQuests; ++q) {
        const std::string id = std::to_string(q);
        // The temporary list lives until the end of this statement, so the value is read from it
        // here. Type 3 names a period in the next cells and the other types name a building: quest
        // 2 gets type 3 and, with 20 periods, period 3.
        const int type = std::initializer_list<int>{0, 1, 3, 4, 5, 10}.begin()[q % 6];
        quests.cell(q).cell(addText(language, "quest_name_" + id, "主线|任务" + id));
        quests.cells(
            {type, type == 3 ? 1 + q % size.periods : 1 + q % size.buildings, type == 3 ? 0 : q % 20 + 1});
        quests.cells({2, 100LL * q, q % 2 ? 1 : 0, q % 2 ? 10 : 0})
            .cell(addText(language, "quest_dlg_" + id, "市长，" + id + "号任务交给你了！"))
            .endRow();
    }
    bytes += save(folder, "C_quest.t1", quests);

    TableText daily;
    for (int d = 1; d <= size.dailyQuests; ++d)
        daily.cell(d)
            .cell(addText(language, "daily_name_" + std::to_string(d), "每日|任务"))
            .cells({1, 1 + d % 10, 1 + d % 30, 2, 500LL * d, 0, 0})
            .endRow();
    // The chest rows share one id and are told apart by the step s. They have as many cells as the
    // daily rows above, since both go into one table.
    for (int s = 1; s <= size.chestSteps; ++s)
        daily.cell(99)
            .cell(addText(language, "daily_box_" + std::to_string(s), "活跃宝箱"))
            .cells({s, 100, 10LL * s, 1, 10LL * s, 2, 1000LL * s})
            .endRow();
    bytes += save(folder, "C_daily.t1", daily);

    // The steps of two achievements interleave, as an edited table may have them.
    TableText achievements;
    // Walks the achievements in pairs: ids 1 and 2 give the rows 1/1, 2/1, 1/2, 2/2. Each id still
    // has its steps in rising order.
    for (int a = 1; a <= size.achievements; a += 2)
        for (int s = 1; s <= size.stepsPerAchievement; ++s)
            for (int id : {a, a + 1}) {
                // With an odd count the last pair has only its first half.
                if (id > size.achievements) continue;
                achievements.cell(id)
                    .cell(addText(language, "achieve_name_" + std::to_string(id) + "_" + std::to_string(s),
                                  "成就"))
                    .cells({s, 4, 2, 1000LL * s, 1, 10LL * s, 0, 0})
                    .endRow();
            }
    bytes += save(folder, "C_achievement.t1", achievements);

    TableText levels;
    // Whole-number division raises these cells in jumps: level 9 gives 1 + 9 / 10 = 1 and level 10
    // gives 2.
    for (int l = 1; l <= size.unionLevels; ++l)
        levels.cells({l, 601, 1000LL * l, 20 + l, 1 + l / 10, 2 + l / 5, 4 + l / 3, 2000 + l}).endRow();
    bytes += save(folder, "C_guild.t1", levels);

    TableText create;
    create.cells({2, 1, 300, 5, 50, 86400}).endRow();
    bytes += save(folder, "C_guild_create.t1", create);

    TableText power;
    for (int rank = 1; rank <= 3; ++rank) {
        power.cell(rank).cell(addText(language, "title_" + std::to_string(rank), "职位"));
        // Rank 1 gets all eleven rights, rank 2 the six even ones and rank 3 the four multiples of
        // three (0, 3, 6, 9).
        for (int right = 0; right < 11; ++right) power.cell(right % rank == 0 ? 1 : 0);
        power.endRow();
    }
    bytes += save(folder, "C_guild_power.t1", power);

    TableText badges;
    // Written from the highest id down, so a reader cannot take the row position for the id. The
    // level cell cycles within 1 to unionLevels: with 100 levels, badge 101 is back at level 1.
    for (int b = size.badges; b >= 1; --b)
        badges.cell(b)
            .cell("guild_head_" + std::to_string(b % 40) + ".png")
            .cell(1 + (b - 1) % size.unionLevels)
            .endRow();
    bytes += save(folder, "C_guild_head.t1", badges);

    TableText donations;
    for (int d = 1; d <= 10; ++d)
        donations.cells({d % 2 ? 2 : 1, 100LL * d, 601, 10LL * d, 2, 50LL * d, -1, -1}).endRow();
    bytes += save(folder, "C_guild_donate.t1", donations);

    TableText packets;
    packets.cells({1, 5, 10}).endRow();
    bytes += save(folder, "C_guild_config.t1", packets);

    TableText projects;
    for (int p = 1; p <= size.investProjects; ++p) {
        const std::string id = std::to_string(p);
        projects.cell(p).cell(addText(language, "invest_name_" + id, "投资|项目"));
        // The last cell starts at 2101, just above the 2000 + l of the union levels, so the two
        // ranges stay apart while unionLevels is at most 100.
        projects.cells(
            {p % 2 ? 2 : 1, 1000LL * p, 5 + p % 20, 1 + p % 7, 1 + p % size.unionLevels, 2100 + p});
        projects.cell("invest_icon_" + std::to_string(p % 10) + ".png")
            .cell(addText(language, "invest_desc_" + id, "投入后|连本带利返还"))
            .endRow();
    }
    bytes += save(folder, "C_guild_invest.t1", projects);

    TableText mails;
    // Only the title goes through the language table. The body is written into the row itself,
    // with #1 and #2 as plain text.
    for (int m = 1; m <= size.mailTemplates; ++m)
        mails.cell(m)
            .cell(addText(language, "mail_title_" + std::to_string(m), "邮件"))
            .cell("你在活动【#1】中获得了#2钻石，请查收附件。")
            .endRow();
    bytes += save(folder, "C_mail.t1", mails);
    return bytes;
}

}  // namespace

TableSetSize TableSetSize::scaled(double scale) {
    // Cuts to a whole number but never below 1, because several counts are divisors in the
    // writers. At scale 0.001 the 500 badges come to 0.5, which is cut to 0 and raised to 1.
    auto part = [scale](int n) { return std::max(1, static_cast<int>(n * scale)); };
    TableSetSize size;
    // Each line reads the default just before replacing it. Counts not listed here, such as
    // periods, levels and dailyQuests, keep their defaults at every scale.
    size.buildings = part(size.buildings);
    size.groundsPerPeriod = part(size.groundsPerPeriod);
    size.dialogs = part(size.dialogs);
    size.techsPerPeriod = part(size.techsPerPeriod);
    size.extraTexts = part(size.extraTexts);
    size.items = part(size.items);
    size.drops = part(size.drops);
    size.advisers = part(size.advisers);
    size.equipment = part(size.equipment);
    size.events = part(size.events);
    size.offersPerPeriod = part(size.offersPerPeriod);
    size.rechargeOffers = part(size.rechargeOffers);
    size.mainQuests = part(size.mainQuests);
    size.achievements = part(size.achievements);
    size.badges = part(size.badges);
    size.investProjects = part(size.investProjects);
    size.mailTemplates = part(size.mailTemplates);
    return size;
}

size_t writeTableSet(const std::string& folder, const TableSetSize& size) {
    // An existing folder is accepted, and files of the same name in it are replaced by save.
    std::filesystem::create_directories(folder);
    Spread spread;
    size_t bytes = 0;
    TableText language;
    auto text = [&](const std::string& key, const std::string& value) {
        return addText(language, key, value);
    };

    TableText build;
    for (int b = 1; b <= size.buildings; ++b) {
        build.cell(b).cell(text("build_name_" + std::to_string(b), "建筑|" + std::to_string(b) + "号"));
        // Every third building has an animation: building 3 takes index 3 / 3 % 3 = 1 and building
        // 9 index 0. The others hold -1.
        build.cell(kBuildingPictures[b % std::size(kBuildingPictures)])
            .cell(b % 3 ? "-1" : kBuildingAnimations[b / 3 % std::size(kBuildingAnimations)]);
        build.cell(std::initializer_list<long long>{0, 11, 12, 13, 14, 15}.begin()[b % 6]);
        // Only the first of the five slots is filled, with the building before this one. The chain
        // runs back to building 1, which needs nothing, so it cannot form a loop.
        for (int slot = 0; slot < 5; ++slot)
            build.cells({slot == 0 && b > 1 ? b - 1 : 0, slot == 0 && b > 1 ? 3 : 0});
        // Every fourth building gets the tap values. The others still write the same number of
        // cells, with 0.5 in the fraction column.
        bool taps = b % 4 == 0;
        build.cells({taps ? 101 : 0})
            .fraction(taps ? 5 : 0, 5)
            .cells({taps ? 500 : 0, taps ? 20 : 0, taps ? 30 : 0, b % 5});
        build.cell(b % 2 ? "-1" : "build_" + std::to_string(b) + ".mp3").endRow();
    }
    bytes += save(folder, "C_build.t1", build);

    TableText levels;
    for (int b = 1; b <= size.buildings; ++b)
        for (int l = 1; l <= size.levels; ++l) {
            levels.cells({b, l, 1, l == size.levels ? 1 + spread.next(size.techsPerPeriod) : 0, l > 1 ? 1 : 0,
                          l - 1, 0, 0});
            levels.cells({60LL * l * l, 100, 5LL * l});
            // Four pairs of id and number, of which two are filled. The neighbouring indexes make
            // the two ids differ: building 4 takes indexes 4 and 0, which are 301 and 2.
            for (int m = 0; m < 4; ++m)
                levels.cell(m < 2 ? kItemIds[(b + m) % 5] : "0").cell(m < 2 ? 100LL * l : 0);
            for (int m = 0; m < 3; ++m) levels.cell(m == 0 ? kItemIds[b % 5] : "0").cell(m == 0 ? l : 0);
            // b % 6 == 1 picks the same buildings that get 11 from the six-entry list in the
            // building table.
            levels.cells({b % 6 == 1 ? 100 : 0, b % 6 == 1 ? 10LL * l : 0, 101, 2LL * l, 100, 2LL * l});
            levels.fraction(0, 5).cells({1, 5LL * l}).endRow();
        }
    bytes += save(folder, "C_build_lvup.t1", levels);

    TableText periods;
    for (int p = 1; p <= size.periods; ++p) {
        periods.cell(p).cell(text("time_name_" + std::to_string(p), "时代" + std::to_string(p))).cell(p * 5);
        // Names the first two techs of the period by the id formula of the tech table, 3001|3002
        // for period 3, so techsPerPeriod has to be at least 2.
        periods.cell("1|2|3").cell(std::to_string(p * 1000 + 1) + "|" + std::to_string(p * 1000 + 2));
        periods.cells({900 + p, 3600}).endRow();
    }
    bytes += save(folder, "C_time.t1", periods);

    TableText grounds;
    for (int p = 1; p <= size.periods; ++p)
        for (int g = 1; g <= size.groundsPerPeriod; ++g)
            grounds.cells({p, g, 1 + (g * 7 + p) % size.buildings})
                .fraction(spread.next(750), spread.next(10))
                .cells({spread.next(2500), g})
                .endRow();
    bytes += save(folder, "C_ground.t1", grounds);

    TableText steps;
    // There is no period in these rows: ground g shares its steps with ground g of every other
    // period, and the ground rows end in that same g.
    for (int g = 1; g <= size.groundsPerPeriod; ++g)
        for (int s = 1; s <= size.stepsPerGround; ++s)
            steps.cells({g, s, 150LL * s, 500, 2, 200LL * s * g, 1000 + s})
                .cell("npc_" + std::to_string(g % 9) + ".png")
                .cell(1 + (g + s) % size.dialogs)
                .endRow();
    bytes += save(folder, "C_ground_buy.t1", steps);

    TableText dialogs;
    for (int d = 1; d <= size.dialogs; ++d)
        for (int r = 1; r <= size.roundsPerDialog; ++r) {
            // The key carries dialog and round, and the suffixes _me and _npc keep the two
            // speakers' texts apart.
            std::string key = "dialog_" + std::to_string(d) + "_" + std::to_string(r);
            dialogs.cells({d, r})
                .cell(text(key + "_me", "这块地|我要了"))
                .cell(text(key + "_npc", "好地段\\n不便宜"));
            // Four rounds get 2500 each; a count that does not divide 10000 leaves a remainder
            // out.
            dialogs.cell(10000 / size.roundsPerDialog).endRow();
        }
    bytes += save(folder, "C_dialog.t1", dialogs);

    TableText techs;
    for (int p = 1; p <= size.periods; ++p)
        for (int t = 1; t <= size.techsPerPeriod; ++t) {
            // Ids stay distinct while techsPerPeriod is at most 1000: tech 1000 of period 1 is
            // 2000, and period 2 starts at 2001.
            int id = p * 1000 + t;
            techs.cell(id).cell(text("tech_name_" + std::to_string(id), "科技" + std::to_string(id)));
            techs.cell(text("tech_des_" + std::to_string(id), "提升|产量"))
                .cell("tech_" + std::to_string(t % 50) + ".png");
            // Each tech names the one before it in its period. The first holds 0, since id - 1
            // would lie outside the period's own ids.
            techs
                .cells({t > 1 ? id - 1 : 0, 300LL * t, 2, 500LL * t, 101, 100, 0, 0, p,
                        1 + t % size.buildings, 500, 1, 20})
                .endRow();
        }
    bytes += save(folder, "C_tech.t1", techs);

    TableText systems;
    for (int type : {10, 20, 21, 30, 40, 50, 60, 70, 71, 72, 80, 81, 82, 90, 100})
        systems.cell(type)
            .cell(text("sys_name_" + std::to_string(type), "系统"))
            .cells({1, type / 40 + 1})
            .cell("tips")
            .endRow();
    bytes += save(folder, "C_system_open.t1", systems);

    bytes += writeItemTables(folder, size, spread, language);
    bytes += writeAdviserTables(folder, size, language);
    bytes += writeEventTables(folder, size, spread, language);
    bytes += writeShopTables(folder, size, spread, language);
    bytes += writeQuestUnionMailTables(folder, size, language);

    for (int i = 1; i <= size.extraTexts; ++i)
        text("text_" + std::to_string(i), "第" + std::to_string(i) + "条|说明文字\\n第二行，含有全角标点。");
    // Saved only now, as every writer above adds to it; a text added later would leave its key
    // without a row.
    bytes += save(folder, "C_language.t1", language);

    TableText values;
    for (int key = 0; key <= 6; ++key) values.cells({key, key * 100 + 5}).endRow();
    bytes += save(folder, "C_var.t1", values);
    return bytes;
}

}  // namespace runner

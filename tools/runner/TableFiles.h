#pragma once
#include <map>
#include <string>

namespace runner {

// The row width of each of the 42 files.
inline const std::map<std::string, int> kTableRowWidths = {
    {"C_build.t1", 22},       {"C_build_lvup.t1", 34},   {"C_ground.t1", 6},
    {"C_ground_buy.t1", 9},   {"C_dialog.t1", 5},        {"C_time.t1", 7},
    {"C_system_open.t1", 5},  {"C_tech.t1", 17},         {"C_language.t1", 2},
    {"C_var.t1", 2},          {"C_event.t1", 7},         {"C_npc.t1", 8},
    {"C_path.t1", 4},         {"C_manager.t1", 11},      {"C_manager_lvup.t1", 4},
    {"C_skill.t1", 11},       {"C_manager_title.t1", 8}, {"C_manager_compose.t1", 4},
    {"C_manager_get.t1", 12}, {"C_manager_drop.t1", 3},  {"C_manager_decompose.t1", 4},
    {"C_drop.t1", 6},         {"C_equip.t1", 9},         {"C_item.t1", 10},
    {"C_gift_item.t1", 2},    {"C_prop.t1", 3},          {"C_shop.t1", 11},
    {"C_shop_cd.t1", 6},      {"C_mall.t1", 11},         {"C_month_card.t1", 11},
    {"C_video.t1", 9},        {"C_quest.t1", 10},        {"C_daily.t1", 9},
    {"C_achievement.t1", 10}, {"C_guild_invest.t1", 10}, {"C_guild.t1", 8},
    {"C_guild_create.t1", 6}, {"C_guild_power.t1", 13},  {"C_guild_head.t1", 3},
    {"C_guild_donate.t1", 8}, {"C_guild_config.t1", 3},  {"C_mail.t1", 3},
};

}  // namespace runner

#pragma once

namespace harbor {

class SheetRow;

// What founding a union takes, as the investment side reads it: a row of "C_guild_create.t1".
class GuildCreateSheet {
  public:
    int _needPeriod = 0;
    int _needItemId = 0;
    double _needItemNum = 0;
    int _applyGuildMaxNum = 0;
    int _guildApplyListMaxNum = 0;
    double _rejoinCD = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor

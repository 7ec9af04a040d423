#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "app/ConfigSheet/MonthCardSheet.h"
#include "app/ConfigSheet/RechargeShopSheet.h"
#include "app/ConfigSheet/ShopCDSheet.h"
#include "app/ConfigSheet/ShopSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// Where the player trades: the market offers by period ("C_shop.t1") and the refresh rules of its
// two lists ("C_shop_cd.t1"), the recharge offers ("C_mall.t1") and the month card
// ("C_month_card.t1"). What is on sale and what a payment gives are the server's.
class ShopSheetManager : public ConfigManagerSingleton<ShopSheetManager> {
  public:
    // The four readers below, in this order.
    void reloadData();
    void reloadShopSheet();
    void reloadShopCDSheet();
    void reloadRechargeShopSheet();
    void reloadMonthCardSheet();

    // Reads the market offers if they have never been read, then answers by order id (also as
    // numeric text); nullptr on a miss.
    const ShopSheet* getShopSheetById(int Id);
    const ShopSheet* getShopSheetById(std::string_view Id);
    // A period's offers in file order, or nullptr when it has none.
    const std::vector<SheetPtr<ShopSheet>>* getAllShopSheetByTime(int time) const;
    // By list type, also as numeric text.
    const ShopCDSheet* getShopCDSheetById(int Id) const;
    const ShopCDSheet* getShopCDSheetById(std::string_view Id) const;
    // The offers listed in the recharge shop, in file order.
    const std::vector<SheetPtr<RechargeShopSheet>>& getRechargeShopSheetVec() const {
        return _rechargeShopSheetVec;
    }
    // Any recharge offer, listed or not.
    const RechargeShopSheet* getRechargeShopSheetByShopId(int shopId) const;
    // nullptr before the month-card table is read.
    const MonthCardSheet* getMonthCardSheet() const { return _monthCardSheet.get(); }

    // None until the market offers are read.
    std::optional<SheetMap<ShopSheet>> _shopSheetIdMap;
    // period -> offers in file order; the same records as _shopSheetIdMap, repeated ids included.
    SheetListMap<ShopSheet> _shopSheetPeriodMap;
    SheetMap<ShopCDSheet> _shopCDSheetMap;
    SheetMap<RechargeShopSheet> _rechargeShopSheetMap;
    // The rows with _bInShop above 0; the same records as _rechargeShopSheetMap.
    std::vector<SheetPtr<RechargeShopSheet>> _rechargeShopSheetVec;
    // The last row read.
    SheetPtr<MonthCardSheet> _monthCardSheet;

  private:
    friend class ConfigManagerSingleton<ShopSheetManager>;
    ShopSheetManager() : ConfigManagerSingleton("ShopSheetManager") {}
};

}  // namespace harbor

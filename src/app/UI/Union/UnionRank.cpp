/*
 * Looks up a rank's name and colour in a static table, so the returned pointer stays valid.
 */
#include "app/UI/Union/UnionRank.h"

namespace harbor {

const UnionRank* unionRank(int professionLevel) {
    static constexpr UnionRank kRanks[] = {{"盟主", {255, 219, 51, 255}},
                                           {"副盟主", {255, 49, 238, 255}},
                                           {"会员", {22, 208, 255, 255}}};
    if (professionLevel < 1 || professionLevel > 3) return nullptr;
    // Ranks start at 1: rank 3 reads kRanks[2].
    return &kRanks[professionLevel - 1];
}

}  // namespace harbor

/*
 * Fills one video-advert record from a table row, handing the nine fields to the row reader in a
 * fixed order.
 */
#include "app/ConfigSheet/VideoAdvSheet.h"

#include "app/SheetManager/SheetRow.h"

namespace harbor {

void VideoAdvSheet::readRow(SheetRow& row) {
    row.cells(_videoAdvFunctionId, _videoAdvAppId, _videoAdvVideoId, _videoAdvCD, _videoAdvMaxTime,
              _videoAdvDayLimit, _videoAdvDropId, _videoAdvReduceTime, _videoAdvAddRatio);
}

}  // namespace harbor

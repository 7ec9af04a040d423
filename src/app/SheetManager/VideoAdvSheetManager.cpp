/*
 * Fills the map from the table, keyed by _videoAdvFunctionId; both lookups only read that map, so
 * they find nothing until reloadVideoAdvSheet has run.
 */
#include "app/SheetManager/VideoAdvSheetManager.h"

namespace harbor {

void VideoAdvSheetManager::reloadVideoAdvSheet() {
    readSheetMap("C_video.t1", 9, SheetCheck::Width, _videoAdvSheetMap, &VideoAdvSheet::_videoAdvFunctionId);
}

const VideoAdvSheet* VideoAdvSheetManager::getVideoAdvSheetById(int fid) const {
    return findSheet(_videoAdvSheetMap, fid);
}

const VideoAdvSheet* VideoAdvSheetManager::getVideoAdvSheetById(std::string_view fid) const {
    return findSheet(_videoAdvSheetMap, fid);
}

}  // namespace harbor

#pragma once
#include <string_view>

#include "app/ConfigSheet/VideoAdvSheet.h"
#include "app/SheetManager/ConfigManagerSingleton.h"

namespace harbor {

// The video-advert functions ("C_video.t1"): read at start and carried.
class VideoAdvSheetManager : public ConfigManagerSingleton<VideoAdvSheetManager> {
  public:
    void reloadVideoAdvSheet();

    // Also by numeric text; nullptr on a miss.
    const VideoAdvSheet* getVideoAdvSheetById(int fid) const;
    const VideoAdvSheet* getVideoAdvSheetById(std::string_view fid) const;

    SheetMap<VideoAdvSheet> _videoAdvSheetMap;

  private:
    friend class ConfigManagerSingleton<VideoAdvSheetManager>;
    VideoAdvSheetManager() : ConfigManagerSingleton("VideoAdvSheetManager") {}
};

}  // namespace harbor

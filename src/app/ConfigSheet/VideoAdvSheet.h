#pragma once

namespace harbor {

class SheetRow;

// A video-advert function: one row of "C_video.t1", read at start and carried.
class VideoAdvSheet {
  public:
    int _videoAdvFunctionId = 0;
    // The advert network's ids may be longer than 32 bits.
    double _videoAdvAppId = 0;
    double _videoAdvVideoId = 0;
    double _videoAdvCD = 0;
    double _videoAdvMaxTime = 0;
    int _videoAdvDayLimit = 0;
    int _videoAdvDropId = 0;
    double _videoAdvReduceTime = 0;
    double _videoAdvAddRatio = 0;

    void readRow(SheetRow& row);
};

}  // namespace harbor

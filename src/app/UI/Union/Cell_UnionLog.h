#pragma once
#include <memory>
#include <string>

#include "app/Data/UnionLogData.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Text;
}  // namespace host

namespace harbor {

// One line of the union log and its time. Touches go through it to the list.
class Cell_UnionLog : public baseLayer {
  public:
    static inline ResourceFilename<Cell_UnionLog> RESOURCE_FILENAME{"Cell_UnionLog.csb"};
    static std::shared_ptr<Cell_UnionLog> create() { return createView<Cell_UnionLog>(); }

    enum UNION_LOG_TYPE { JOIN_UION = 0, QUIT_UION = 1, KICKOUT_UION = 2, POSITION_CHANGE = 3 };

    // The event's line from its template; empty for a type the log does not know.
    static std::string logLine(const UnionLogData& entry);

    void onCreate() override;
    void setData(const UnionLogData& entry);

    host::Text* _strText = nullptr;
    host::Text* _timeText = nullptr;
};

}  // namespace harbor

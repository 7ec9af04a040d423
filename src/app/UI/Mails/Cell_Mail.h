#pragma once
#include <memory>

#include "app/UI/BaseComponent/baseLayer.h"
#include "packages/mvc/CreateView.h"
#include "packages/mvc/ResourceFilename.h"

namespace host {
class Sprite;
class Text;
}  // namespace host

namespace harbor {

// One row of the mailbox: the title, when the mail was made and a letter that tells read,
// unread and unread with attachments apart. Touches go through it to the list.
class Cell_Mail : public baseLayer {
  public:
    static inline ResourceFilename<Cell_Mail> RESOURCE_FILENAME{"Cell_Mail.csb"};
    static std::shared_ptr<Cell_Mail> create() { return createView<Cell_Mail>(); }

    void onCreate() override;
    // Draws the stored mail of that id; an id the mailbox no longer holds leaves the row as it was.
    void setMailId(int mailId);

    int _mailId = 0;
    host::Text* _titleText = nullptr;
    host::Text* _stateText = nullptr;
    host::Sprite* _mailSpr = nullptr;
};

}  // namespace harbor

#pragma once
#include <string>

namespace host {

class EditBox;

// What an edit box tells its owner. Ending the editing reports the end, then the return.
class EditBoxDelegate {
  public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxReturn(EditBox* box) = 0;
};

}  // namespace host

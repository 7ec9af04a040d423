#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/ui/EditBoxDelegate.h"

namespace host {
class Button;
class EditBox;
class Node;
class Text;
}  // namespace host

namespace harbor {

class baseLayer;

// The "how many" control of the compose and sell screens: reduce, add, minimum and maximum
// buttons, the count label and a count box over it for typing the number. The screen binds it
// once, sets the limit and the starting count, and hears `onChange` after every change the
// player makes (a button press, a typed count), to redraw what follows from the count.
class CountPicker : private host::EditBoxDelegate {
  public:
    // The count box: a see-through box over the label, five digits at most.
    static constexpr double kBoxWidth = 70;
    static constexpr double kBoxHeight = 40;
    static constexpr int kBoxMaxLength = 5;

    CountPicker() = default;
    CountPicker(const CountPicker&) = delete;
    CountPicker& operator=(const CountPicker&) = delete;
    ~CountPicker() override;

    // Binds _minusBtn, _addBtn, _minBtn, _maxBtn, _chooseCountText and _editPosNode of the
    // screen's layout, puts the count box into _editPosNode and wires them; each button plays
    // the click sound on every press, whether or not the count changes.
    void bind(baseLayer& screen, std::function<void()> onChange);

    // The most the player may choose; 0 or less: nothing can be chosen.
    void setMaxCount(int maxCount) { _maxCount = maxCount; }
    int getMaxCount() const { return _maxCount; }
    // Sets the count and shows it; `onChange` is not called.
    void setChooseCount(int count);
    int getChooseCount() const { return _chooseCount; }
    // What the minimum button chooses: 1 when something can be chosen, else 0.
    int minimumCount() const { return _maxCount > 0 ? 1 : 0; }

    host::Button* _minusBtn = nullptr;
    host::Button* _addBtn = nullptr;
    host::Button* _minBtn = nullptr;
    host::Button* _maxBtn = nullptr;
    host::Text* _chooseCountText = nullptr;
    host::Node* _editPosNode = nullptr;
    host::EditBox* _editBox = nullptr;

  private:
    void change(int count);
    // "began": the label gives way to the box, which shows the count.
    void editBoxEditingDidBegin(host::EditBox* box) override;
    // "return": the typed number, lowered to the limit, becomes the count.
    void editBoxReturn(host::EditBox* box) override;

    int _maxCount = 0;
    int _chooseCount = 0;
    std::function<void()> _onChange;
    // Kept so the box never calls a picker that is gone.
    std::shared_ptr<host::EditBox> _box;
};

// The count a confirmed entry stands for: its digits as a number, or none for an entry that is
// empty or holds anything but digits (a sign, a point, a space).
std::optional<int> typedCount(const std::string& text);

}  // namespace harbor

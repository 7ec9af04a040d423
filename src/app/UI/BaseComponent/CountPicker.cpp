/*
 * Keeps one count in step between four buttons, a label and an edit box. The label shows the
 * number while nobody types; during typing it is blanked and the box shows it instead. Buttons and
 * finished typing both go through change, which also tells the screen.
 */
#include "app/UI/BaseComponent/CountPicker.h"

#include <algorithm>
#include <climits>

#include "app/NumberText.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/baseLayer.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {

// What the box holds while nobody types: one blank, so the label beneath shows.
const std::string kIdleText = " ";
constexpr double kBoxFontSize = 30;
const host::Color4B kWhite{255, 255, 255, 255};

}  // namespace

// Accepts digits only: "007" gives 7, while an empty text, "-3" or the idle blank gives nothing.
// Too large a number sticks at INT_MAX instead of overflowing.
std::optional<int> typedCount(const std::string& text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Anything longer than the box allows is over every limit anyway.
        value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (c - '0');
    }
    return value;
}

CountPicker::~CountPicker() {
    // The node tree also holds the box, so it can outlive the picker and must not keep calling it.
    if (_box) _box->setDelegate(nullptr);
}

void CountPicker::bind(baseLayer& screen, std::function<void()> onChange) {
    _onChange = std::move(onChange);
    _minusBtn = screen.bindRequiredNode<host::Button>("_minusBtn");
    _addBtn = screen.bindRequiredNode<host::Button>("_addBtn");
    _minBtn = screen.bindRequiredNode<host::Button>("_minBtn");
    _maxBtn = screen.bindRequiredNode<host::Button>("_maxBtn");
    _chooseCountText = screen.bindRequiredNode<host::Text>("_chooseCountText");
    _editPosNode = screen.bindRequiredNode("_editPosNode");

    onButtonRelease(*_minusBtn, [this] {
        // Steps down no further than 1, whereas the minimum button takes its value from
        // minimumCount().
        if (_chooseCount > 1) change(_chooseCount - 1);
    });
    onButtonRelease(*_addBtn, [this] {
        if (_chooseCount < _maxCount) change(_chooseCount + 1);
    });
    // A negative maximum is taken as 0.
    onButtonRelease(*_maxBtn, [this] { change(std::max(_maxCount, 0)); });
    onButtonRelease(*_minBtn, [this] { change(minimumCount()); });

    _box = host::EditBox::create({kBoxWidth, kBoxHeight}, "empty.png", host::TextureResType::Plist);
    _box->setFontSize(kBoxFontSize);
    _box->setFontColor(kWhite);
    _box->setPlaceHolder(kIdleText);
    _box->setPlaceholderFontColor(kWhite);
    _box->setInputMode(host::EditBox::InputMode::Numeric);
    _box->setMaxLength(kBoxMaxLength);
    _box->setReturnType(host::EditBox::KeyboardReturnType::Default);
    _box->setText(kIdleText);
    _box->setPosition(0, 0);
    _box->setDelegate(this);
    _editPosNode->addChild(_box);
    _editBox = _box.get();
}

// Sets the count without calling _onChange. Before bind there is no label yet, so only the number
// is stored.
void CountPicker::setChooseCount(int count) {
    _chooseCount = count;
    if (_chooseCountText) _chooseCountText->setString(numberText(count));
}

void CountPicker::change(int count) {
    setChooseCount(count);
    if (_onChange) _onChange();
}

void CountPicker::editBoxEditingDidBegin(host::EditBox* box) {
    _chooseCountText->setString("");
    box->setText(numberText(_chooseCount));
}

void CountPicker::editBoxReturn(host::EditBox* box) {
    int count = _chooseCount;
    // With a maximum of 20, typing 50 gives 20. Text that is no number keeps the former count, yet
    // change still runs to bring the label back.
    if (std::optional<int> typed = typedCount(box->getText())) count = std::min(*typed, _maxCount);
    box->setText(kIdleText);
    change(count);
}

}  // namespace harbor

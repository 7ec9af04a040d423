#include "app/UI/Chat/ChatInputBox.h"

#include "host/UIManager.h"
#include "host/scene/Label.h"
#include "host/ui/EditBox.h"

namespace harbor {

namespace {

const host::Size kBoxSize{500, 60};
constexpr const char* kBoxBackground = "tanchuang_di_1_2.png";
constexpr double kBoxFontSize = 25;
constexpr double kMeasureFontSize = 28;
constexpr int kMaxCharacters = 500;
constexpr host::Color3B kTypedColor{70, 40, 20};
constexpr host::Color3B kPlaceholderColor{150, 130, 110};

}  // namespace

void ChatInputBox::makeInputBox(host::Node& holder, host::Node& owner) {
    auto label = host::Label::createWithTTF("", kFont, kMeasureFontSize);
    label->setVisible(false);
    _chatLabel = label.get();
    owner.addChild(label);

    auto box = host::EditBox::create(kBoxSize, kBoxBackground, host::TextureResType::Plist);
    box->setName("_editMassage");
    box->setFontName(kFont);
    box->setFontSize(kBoxFontSize);
    box->setFontColor(kTypedColor);
    box->setPlaceHolder("点击此处输入内容");
    box->setPlaceholderFontSize(kBoxFontSize);
    box->setPlaceholderFontColor(kPlaceholderColor);
    box->setInputMode(host::EditBox::InputMode::SingleLine);
    box->setMaxLength(kMaxCharacters);
    box->setDelegate(this);
    _editMassage = box.get();
    holder.addChild(box);
    _messageStr.clear();
}

std::optional<std::string> ChatInputBox::takeMessage() {
    if (_messageStr.empty()) {
        host::UIManager::getInstance()->showToast("内容不能空");
        return std::nullopt;
    }
    std::string text = std::move(_messageStr);
    _messageStr.clear();
    _editMassage->setText("");
    return text;
}

void ChatInputBox::editBoxEditingDidBegin(host::EditBox*) {
    _messageStr.clear();
    _chatLabel->setString("");
}

void ChatInputBox::editBoxTextChanged(host::EditBox* box, const std::string& text) {
    _chatLabel->setString(text);
    // Setting the text back is not reported as a change, so this does not hear itself.
    if (!fitsWidth(_chatLabel->getContentSize().width))
        box->setText(_messageStr);
    else
        _messageStr = text;
}

}  // namespace harbor

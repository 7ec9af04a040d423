/*
 * Lists unions to join and keeps the list in step with the server's replies. Entering the popup
 * subscribes to the replies and asks for the recommended unions; the find button asks for one
 * union by id instead. Both answers go through takeList, which replaces _UnionList, and the table
 * then builds its GuildCell rows from that vector. Replies to an application or a withdrawal leave
 * the list as it is and repaint the rows, so that their buttons show the new state.
 */
#include "app/UI/Union/JoinGuildLayer.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/GameNetManager.h"
#include "app/GlobalFunction.h"
#include "app/MessageEntries.h"
#include "app/ObserverRegistry.h"
#include "app/UI/BaseComponent/ButtonRelease.h"
#include "app/UI/BaseComponent/PopupFrame.h"
#include "app/UI/Union/GuildCell.h"
#include "host/UIManager.h"
#include "host/ui/Button.h"
#include "host/ui/EditBox.h"
#include "host/ui/ImageView.h"
#include "host/ui/TableView.h"
#include "host/ui/TableViewCell.h"

namespace harbor {

namespace {

constexpr const char* kRowName = "guild_row";
// onEnter subscribes to these, so a new case in onSocketReceived also needs its action here.
constexpr int kReplies[] = {K_SOCKET_GET_UNION_LIST, K_SOCKET_UNION_JOIN_IN, K_SOCKET_EXACT_FIND_UNION,
                            K_SOCKET_RECEIVED_AGREE_JOIN_UNION, K_SOCKET_UNION_CANCLE_JOIN_REQUEST};

void toast(const char* text) { host::UIManager::getInstance()->showToast(text); }

// Codes without a text of their own, and a reply without any code, which the caller turns into
// Error, get the general failure text.
const char* joinRefusal(int ret) {
    switch (ret) {
        case ServerReturn::LevelNotEnough:
            return "等级不足";
        case ServerReturn::CDNotEnough:
            return "不能频繁加入";
        case ServerReturn::MaxValue:
            return "人数已满";
        default:
            return "请求失败，稍后再试";
    }
}

}  // namespace

std::optional<int64_t> JoinGuildLayer::readUnionId(const std::string& text) {
    // The length test also keeps std::stoll within range: five digits reach 99999 at most.
    if (text.empty() || text.size() > kIdDigits) return std::nullopt;
    // std::stoll alone would accept "12a" as 12 and let a sign or leading spaces pass; here they
    // are refused. "00042" passes and reads as 42.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoll(text);
}

void JoinGuildLayer::onCreate() {
    baseLayer::onCreate();
    // The panel is placed by its top centre.
    PopupFrame frame = PopupFrame::bind(*this, 0.5, [] { host::UIManager::getInstance()->dismissLayer(); });
    _touchNode = frame.touchNode;
    _bgImg = frame.bgImg;
    _blueBgImg = frame.blueBgImg;
    _closeButton = frame.closeButton;
    _findBtn = bindRequiredNode<host::Button>("_findBtn");
    _nameEditPosNode = bindRequiredNode("_nameEditPosNode");
    _refreshBtn = bindRequiredNode<host::Button>("_refreshBtn");
    _tableViewNode = bindRequiredNode("_tableViewNode");

    auto box = host::EditBox::create({300, 40}, "empty.png", host::TextureResType::Plist);
    box->setName("_idEditBox");
    box->setFontSize(30);
    box->setFontColor(host::Color3B{255, 255, 255});
    box->setPlaceHolder("请输入公会id");
    box->setPlaceholderFontSize(30);
    box->setPlaceholderFontColor(host::Color3B{255, 255, 255});
    box->setInputMode(host::EditBox::InputMode::SingleLine);
    // Limits the length but not the kind of character, so readUnionId still checks what was typed.
    box->setMaxLength(kIdDigits);
    _idEditBox = box.get();
    _nameEditPosNode->addChild(box);

    onButtonRelease(*_findBtn, [this] { onFindPressed(); });
    onButtonRelease(*_refreshBtn, [] { GameNetManager::getInstance()->requestGetUnionList(); });

    auto table = host::TableView::create(this, {kListWidth, kListHeight});
    table->setDirection(host::ScrollView::Direction::Vertical);
    table->setVerticalFillOrder(host::TableView::VerticalFillOrder::TopDown);
    _tableView = table.get();
    _tableViewNode->addChild(table);
    // _UnionList is still empty here, so the table starts without rows until the first reply.
    _tableView->reloadData();
}

void JoinGuildLayer::onEnter() {
    baseLayer::onEnter();
    // Subscribed before the request below goes out, so that its reply finds a listener.
    for (int action : kReplies) Net_Add_Observer(this, &JoinGuildLayer::onSocketReceived, action);
    doEnterAction();
    GameNetManager::getInstance()->requestGetUnionList();
}

void JoinGuildLayer::onExit() {
    baseLayer::onExit();
    Net_Remove_Observer(this);
}

void JoinGuildLayer::onFindPressed() {
    std::optional<int64_t> unionId = readUnionId(_idEditBox->getText());
    if (!unionId) return toast("请输入正确的联盟编号");
    GameNetManager::getInstance()->requestExactFindUnion(*unionId);
}

void JoinGuildLayer::onSocketReceived(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    const bool success = msg.succeeded();
    switch (event.actionId) {
        case K_SOCKET_GET_UNION_LIST:
            // takeList runs only on a successful reply. After a failure the toast appears and the
            // former rows stay.
            if (!success || !takeList(event)) return toast("请求失败，稍后再试");
            return reloadFromTop();
        case K_SOCKET_EXACT_FIND_UNION:
            if (!success || !takeList(event)) return toast("查找失败，请确认ID后再试");
            return reloadFromTop();
        case K_SOCKET_UNION_JOIN_IN:
            if (!success) return toast(joinRefusal(msg.ret().value_or(ServerReturn::Error)));
            toast("申请成功");
            // Repainting makes GuildCell ask UnionManager again whether an application is pending,
            // which switches the button between applying and withdrawing.
            return reloadInPlace();
        case K_SOCKET_UNION_CANCLE_JOIN_REQUEST:
            if (!success) return G_ShowToastByReturnType(msg.ret().value_or(ServerReturn::Error));
            return reloadInPlace();
        case K_SOCKET_RECEIVED_AGREE_JOIN_UNION:
            host::UIManager::getInstance()->dismissSpecifiedLayer(this);
            return;
        default:
            return;
    }
}

// Reads the reply into a local value first and touches _UnionList only when that worked, so an
// unreadable reply leaves the rows and their data matching. After true the caller has to reload
// the table, whose row count comes from the vector.
bool JoinGuildLayer::takeList(const MessageEvent& event) {
    const ServerMessage& msg = event.msg();
    if (event.actionId == K_SOCKET_EXACT_FIND_UNION) {
        std::optional<UnionRecommendConfig> found = UnionRecommendConfig::read(msg["UN"], "JoinGuildLayer 1314 UN");
        if (!found) return false;
        // A found union names no minimum period.
        found->_limitLevel = 0;
        // The one union found takes the place of the whole list; the refresh button fetches the
        // recommended ones again.
        _UnionList = {std::move(*found)};
        return true;
    }
    auto list = readRecords<UnionRecommendConfig>(msg["UNL"], "JoinGuildLayer 1307 UNL", &UnionRecommendConfig::read);
    if (!list) return false;
    _UnionList = std::move(*list);
    return true;
}

void JoinGuildLayer::reloadFromTop() {
    _tableView->reloadData();
}

void JoinGuildLayer::reloadInPlace() {
    // Taken before the reload, which puts the table back to its top. The row count does not change
    // here, so the old offset still fits.
    const host::Vec2 offset = _tableView->getContentOffset();
    _tableView->reloadData();
    _tableView->setContentOffset(offset);
}

ptrdiff_t JoinGuildLayer::numberOfCellsInTableView(host::TableView*) {
    return static_cast<ptrdiff_t>(_UnionList.size());
}

host::Size JoinGuildLayer::cellSizeForTable(host::TableView*) {
    return {kListWidth, kRowHeight};
}

std::shared_ptr<host::TableViewCell> JoinGuildLayer::tableCellAtIndex(host::TableView* table, ptrdiff_t idx) {
    // A cell that scrolled out of view is used again together with its GuildCell; a row is created
    // only when there is none to reuse. setUnionData then overwrites what the former union left in
    // it.
    std::shared_ptr<host::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = host::TableViewCell::create();
        auto row = GuildCell::create();
        row->setName(kRowName);
        cell->addChild(row);
    }
    // The row is found by the name it was given at creation, so both places must use kRowName.
    if (auto* row = dynamic_cast<GuildCell*>(cell->getChildByName(kRowName)))
        row->setUnionData(_UnionList.at(static_cast<size_t>(idx)));
    return cell;
}

}  // namespace harbor

/*
 * Drives the union screens through taps, typed text and server replies, then checks what was sent,
 * toasted, presented and drawn. Tests open a screen with a fixture helper, clear the record with
 * toTop, act, and compare the messages field by field; the replies are delivered by hand, so their
 * order within a test matters. The lobby with its join and create popups comes first, then the
 * member's page with its popups, and several tests cross between the two when a union is joined,
 * founded, left or dissolved.
 */
#include "UnionScreensFixture.h"

namespace {

using namespace harbor;
using namespace harbor::union_screens;

TEST_F(UnionScreens, TheLobbyShowsItsPicturesAndEachButtonPresentsItsPopupWithTheFlag) {
    openLobby();
    EXPECT_EQ(HomeLayer::getInstance()->_bgSprite2->getTextureFile(), "ui_bg_2_0.jpg");
    EXPECT_EQ(HomeLayer::getInstance()->_girlSprite->getTextureFile(), "guwen_0_5.png");
    size_t clicks = world.clickSounds();
    world.tap("_createHomeButton");
    EXPECT_EQ(world.presented(), std::vector<std::string>{"GuildCreateLayer"});
    EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(world.topLayer()));
    world.tap("_closeButton");
    world.tap("_joinHomeButton");
    EXPECT_EQ(world.presented(), std::vector<std::string>{"JoinGuildLayer"});
    // Create, close and join click once apiece, which gives the three; of these taps, only the one
    // on join sends a message.
    EXPECT_EQ(world.clickSounds(), clicks + 3);
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_UNION_LIST});

    // Another tab closes the lobby.
    world.tap("_closeButton");
    tapTab(BottomMenuIdx::MAIN_CITY);
    EXPECT_EQ(HomeLayer::getInstance(), nullptr);
}

TEST_F(UnionScreens, FindTakesOneToFiveDigitsAndNothingElse) {
    JoinGuildLayer& join = openJoin();
    toTop();
    world.type("_idEditBox", "123");
    world.tap("_findBtn");
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UNID=123", "ActionId=1314"}));

    // Several of these would pass a lenient number parser: a sign, a fraction, an exponent, a
    // leading space. The check wants digits alone, and an empty box gets the same toast.
    for (const char* typed : {"", "-3", "+7", "1.5", "1e3", " 12", "ab"}) {
        SCOPED_TRACE(typed);
        toTop();
        join._idEditBox->setText(typed);
        world.tap("_findBtn");
        EXPECT_TRUE(world.sent().empty());
        EXPECT_EQ(world.toasts(), std::vector<std::string>{"请输入正确的联盟编号"});
    }
    // Six digits cannot be typed.
    world.type("_idEditBox", "123456");
    EXPECT_EQ(join._idEditBox->getText(), "12345");
}

TEST_F(UnionScreens, RowsShowTheUnionAndItsApplicationState) {
    JoinGuildLayer& join = openJoin();
    listThree();
    ASSERT_EQ(rowNames(join), (std::vector<std::string>{"远洋商会", "北港", "Harbor Folk"}));
    // The union in row 0 is level 1, so its member cap comes from level sheet 1; the 12 before the
    // slash is NUM.
    const int cap = UnionSheetManager::getInstance()->getUnionLevelSheet(1)->_maxMemberNum;
    GuildCell& pending = row(join, 0);
    EXPECT_EQ(pending._countText->getString(), "12/" + std::to_string(cap));
    EXPECT_EQ(pending._levelText->getString(), "1级");
    EXPECT_EQ(pending._btnText->getString(), "取消申请");
    EXPECT_EQ(pending._applyBtn->getNormalImage(), "ui_anniu_2_0.png");
    EXPECT_EQ(pending._btnText->getOutlineColor(), (host::Color4B{0, 93, 125, 255}));
    EXPECT_FALSE(pending._applyBtn->isSwallowTouches());
    GuildCell& open = row(join, 2);
    EXPECT_EQ(open._btnText->getString(), "申请");
    EXPECT_EQ(open._applyBtn->getNormalImage(), "ui_anniu_2_1.png");
    EXPECT_EQ(open._btnText->getOutlineColor(), (host::Color4B{175, 57, 16, 255}));
    // No minimum period reads as period 1.
    EXPECT_EQ(open._unionData._limitLevel, 1);
    EXPECT_EQ(open._limitText->getString(),
              TLocalizedString(PeriodConfigManager::getInstance()->getPeriodSheetByIdx(1)->_name));
    EXPECT_EQ(row(join, 1)._limitText->getString(),
              TLocalizedString(PeriodConfigManager::getInstance()->getPeriodSheetByIdx(3)->_name));

    // An empty list shows no row; a failed one keeps the rows.
    reply(K_SOCKET_GET_UNION_LIST, 0, {{"UNL", Json::array()}});
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"请求失败，稍后再试"});
    // The failed reply carried an empty list as well, so the kept rows show that ret decides, not
    // the contents of UNL.
    EXPECT_EQ(join._tableView->getNumberOfCells(), 3);
    reply(K_SOCKET_GET_UNION_LIST, 1, {{"UNL", Json::array()}});
    EXPECT_EQ(join._tableView->getNumberOfCells(), 0);
}

TEST_F(UnionScreens, TheRowButtonWithdrawsWaitsAppliesOrRefusesByPeriod) {
    snapshot.userdata()["MUM"]["CD"] = 2;
    JoinGuildLayer& join = openJoin();
    listThree();
    toTop();
    // Withdrawing ignores the wait.
    tapNode(*row(join, 0)._applyBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UNID=7002", "ActionId=1309"}));

    toTop();
    // Half a second later some of the two seconds is left and the toast names 1; after 1.5 more at
    // least 2 have passed and the same button sends the application.
    world.clock().advance(0.5);
    tapNode(*row(join, 2)._applyBtn);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"不能频繁操作，请等待1秒"});
    world.clock().advance(1.5);
    tapNode(*row(join, 2)._applyBtn);
    ASSERT_EQ(world.sent().size(), 1u);
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UNID=7005", "ActionId=1302"}));

    // Row 1 wants period 3 and the player is in period 2, so the refusal happens locally. Row 2's
    // missing minimum counted as 1 and let the application through.
    toTop();
    tapNode(*row(join, 1)._applyBtn);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"时代限制"});

    // A drag that starts on a button scrolls the list and presses nothing.
    toTop();
    const host::Button& button = *row(join, 2)._applyBtn;
    const host::Vec2 middle =
        button.convertToWorldSpace({button.getContentSize().width / 2, button.getContentSize().height / 2});
    world.dragFrom(middle.x, middle.y, 0, 20);
    EXPECT_TRUE(world.sent().empty());
    EXPECT_TRUE(world.toasts().empty());
}

TEST_F(UnionScreens, JoinRepliesToastByCodeAndRedrawWhereTheListStood) {
    JoinGuildLayer& join = openJoin();
    Json many = Json::array();
    // Ids 7100 to 7111 fill indexes 0 to 11, so union 7111 is the last row, the one looked at
    // after scrolling to the end.
    for (int id = 7100; id < 7112; ++id) many.push_back(unionEntry(id, "商会" + std::to_string(id), 1, 2, 1));
    reply(K_SOCKET_GET_UNION_LIST, 1, {{"UNL", many}});
    join._tableView->setContentOffset(join._tableView->maxContainerOffset());
    const host::Vec2 scrolled = join._tableView->getContentOffset();
    // Guards the later comparisons: with the two offsets equal, a redraw that moved the list could
    // go unnoticed.
    ASSERT_NE(scrolled, join._tableView->minContainerOffset());

    struct Case {
        int ret;
        const char* toast;
    };
    // The first code succeeds and marks 7111 as applied. The refusals after it toast without
    // undoing that, so the button still reads as a withdrawal once the loop ends; with success
    // placed last the test would not show this.
    for (const Case& c : {Case{1, "申请成功"}, Case{4, "等级不足"}, Case{6, "不能频繁加入"}, Case{10, "人数已满"},
                          Case{3, "请求失败，稍后再试"}}) {
        SCOPED_TRACE(c.ret);
        toTop();
        reply(K_SOCKET_UNION_JOIN_IN, c.ret, {{"UNID", 7111}});
        EXPECT_EQ(world.toasts(), std::vector<std::string>{c.toast});
    }
    EXPECT_EQ(join._tableView->getContentOffset(), scrolled);
    EXPECT_EQ(row(join, 11)._btnText->getString(), "取消申请");

    // A refusal shows at the next redraw; the withdrawal's success redraws in place too.
    deliver({{"ActionId", K_SOCKET_RECEIVED_BE_REFUSE_JOIN_UNION}, {"UNID", 7111}});
    EXPECT_EQ(row(join, 11)._btnText->getString(), "取消申请");
    // Union 7002 is not in this list, yet the success redraws the rows, and row 11 now shows the
    // refusal delivered before.
    reply(K_SOCKET_UNION_CANCLE_JOIN_REQUEST, 1, {{"UNID", 7002}});
    EXPECT_EQ(row(join, 11)._btnText->getString(), "申请");
    EXPECT_EQ(join._tableView->getContentOffset(), scrolled);
    toTop();
    reply(K_SOCKET_UNION_CANCLE_JOIN_REQUEST, 2);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"货币不足(错误码2)"});

    // A find replaces the list from the top; refresh asks for the list again.
    reply(K_SOCKET_EXACT_FIND_UNION, 1, {{"UN", unionEntry(7200, "Found", 1, 1, 3)}});
    EXPECT_EQ(rowNames(join), std::vector<std::string>{"Found"});
    // The found entry was sent with LL 3, but its row holds a minimum of 1; list rows take theirs
    // from LL.
    EXPECT_EQ(row(join, 0)._unionData._limitLevel, 1);
    toTop();
    reply(K_SOCKET_EXACT_FIND_UNION, 0);
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"查找失败，请确认ID后再试"});
    EXPECT_EQ(rowNames(join), std::vector<std::string>{"Found"});
    world.tap("_refreshBtn");
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_UNION_LIST});
    reply(K_SOCKET_GET_UNION_LIST, 1, {{"UNL", many}});
    EXPECT_EQ(join._tableView->getNumberOfCells(), 12);
}

TEST_F(UnionScreens, AnAcceptedApplicationClosesBothPopupsAndShowsThePage) {
    openJoin();
    // Puts the create popup on top of the join popup, so the acceptance has two layers to close,
    // not just the top one.
    host::UIManager::getInstance()->presentLayer(GuildCreateLayer::create(), true);
    ASSERT_EQ(world.presented(), (std::vector<std::string>{"JoinGuildLayer", "GuildCreateLayer"}));
    toTop();
    deliver({{"ActionId", K_SOCKET_RECEIVED_AGREE_JOIN_UNION}, {"UNID", 900}});
    EXPECT_TRUE(world.presented().empty());
    EXPECT_EQ(HomeLayer::getInstance(), nullptr);
    ASSERT_NE(MyGuildLayer::getInstance(), nullptr);
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_UNION_GET_INFO});
    deliver(unionInfo(3));
    EXPECT_EQ(MyGuildLayer::getInstance()->_unionNameText->getString(), "远洋商会");
}

TEST_F(UnionScreens, TheCreateFormKeepsNameAndNoticeUnderTheirByteLimits) {
    GuildCreateLayer& form = openCreate();
    EXPECT_EQ(form._nameText->getString(), "请输入商会名称");
    EXPECT_EQ(form._noticeText->getString(), "请输入商会公告");
    // Eight characters of three UTF-8 bytes make 24 bytes; seven are kept, 21 bytes, so the cut
    // falls on a whole character. The notice below goes from 180 bytes to 177 in the same way.
    world.type("_nameEditBox", "一二三四五六七八");
    EXPECT_EQ(form._nameText->getString(), "一二三四五六七");
    EXPECT_TRUE(form._nameText->isVisible());
    // The label carries the text and the box is left empty after the edit, which is why the next,
    // untouched edit ends with no name.
    EXPECT_EQ(form._nameEditBox->getText(), "");

    std::string notice;
    for (int i = 0; i < 60; ++i) notice += "港";
    world.type("_noticeEditBox", notice);
    EXPECT_EQ(form._noticeText->getString(), notice.substr(0, 59 * 3));

    // Returning from an untouched box drops the earlier name.
    form._nameEditBox->beginEditing();
    EXPECT_FALSE(form._nameText->isVisible());
    form._nameEditBox->endEditing();
    EXPECT_EQ(form._nameText->getString(), "请输入商会名称");
    world.tap("_sureBtn");
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"请输入商会名"});

    toTop();
    world.type("_nameEditBox", "请输入商会名称");
    world.tap("_sureBtn");
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"请输入商会名"});
    EXPECT_TRUE(world.sent().empty());
}

TEST_F(UnionScreens, FoundingSendsTheFormThenTheUnionPageReplacesTheLobby) {
    snapshot.item(1, 1, 300);
    GuildCreateLayer& form = openCreate();
    const UnionCreateSheet& cost = UnionSheetManager::getInstance()->getCreateUnionConditionSheet();
    // Owning exactly 300 shows white here, and 299 shows red in the next test, so having just
    // enough counts as enough.
    EXPECT_EQ(form._itemCount->getString(), "300/" + FormatCountText(cost._needItemCount));
    EXPECT_EQ(form._itemCount->getTextColor(), (host::Color4B{255, 255, 255, 255}));
    EXPECT_EQ(form._choosePeriod, 1);
    EXPECT_EQ(nodeAt(form._boxSpr, 1)->getSpriteFrameName(), "ui_tu_0_1.png");

    world.type("_nameEditBox", "远洋商会");
    // The name is checked before the notice: with a name in place, the toast now asks for the
    // notice.
    world.tap("_sureBtn");
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"请输入商会公告"});
    world.type("_noticeEditBox", "欢迎\n加入");
    // Picking a period moves three things together: the chosen number, the marker at an offset of
    // 50 and 10 from the button, and the box picture, which leaves box 1 and goes to box 2.
    tapNode(*nodeAt(form._periodBtn, 2));
    EXPECT_EQ(form._choosePeriod, 2);
    const host::Vec2 at = nodeAt(form._periodBtn, 2)->getPosition();
    EXPECT_EQ(form._chooseSpr->getPosition(), (host::Vec2{at.x + 50, at.y + 10}));
    EXPECT_EQ(nodeAt(form._boxSpr, 1)->getSpriteFrameName(), "ui_tu_0_0.png");
    EXPECT_EQ(nodeAt(form._boxSpr, 2)->getSpriteFrameName(), "ui_tu_0_1.png");
    toTop();
    world.tap("_sureBtn");
    ASSERT_EQ(world.sent().size(), 1u);
    const int badge = UnionSheetManager::getInstance()->getDefaultsFlag()->_flagId;
    // The badge was not picked, so the default one is sent. Text fields arrive in quotes with the
    // line break kept.
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UN=\"远洋商会\"", "DES=\"欢迎\n加入\"", "FID=" + std::to_string(badge),
                                                  "LL=2", "ActionId=1301"}));

    reply(K_SOCKET_UNION_CREATE, 13);
    ASSERT_EQ(world.toasts().size(), 1u);
    EXPECT_TRUE(world.toasts()[0].ends_with("(错误码13)"));
    EXPECT_EQ(world.presented(), std::vector<std::string>{"GuildCreateLayer"});
    // A successful founding answers with the same body as a union info message, so the page can
    // show level 2 from this reply.
    Json created = unionInfo(1);
    created["ActionId"] = K_SOCKET_UNION_CREATE;
    deliver(created);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_EQ(HomeLayer::getInstance(), nullptr);
    ASSERT_NE(MyGuildLayer::getInstance(), nullptr);
    EXPECT_EQ(MyGuildLayer::getInstance()->_levelText->getString(), "Lv.2");
}

TEST_F(UnionScreens, ACostOutOfReachShowsRed) {
    snapshot.item(1, 1, 299);
    GuildCreateLayer& form = openCreate();
    EXPECT_EQ(form._itemCount->getTextColor(), (host::Color4B{255, 0, 0, 255}));
}

TEST_F(UnionScreens, ThePageShowsTheUnionRightsAndMembers) {
    MyGuildLayer& page = openPage(1);
    EXPECT_EQ(page._bgSpr->getTextureFile(), "ui_bg_1_1.jpg");
    EXPECT_EQ(page._unionNameText->getString(), "远洋商会");
    EXPECT_EQ(page._levelText->getString(), "Lv.2");
    EXPECT_EQ(page._noticeText->getString(), "每日签到");
    EXPECT_TRUE(page._editSpr->isVisible());
    EXPECT_TRUE(page._editPosNode->isVisible());
    EXPECT_TRUE(page._applyNoticeSpr->isVisible());
    EXPECT_TRUE(page._signInBtn->isEnabled());
    ASSERT_EQ(page._tableView->getNumberOfCells(), 3);
    EXPECT_EQ(memberRow(0)._nameText->getString(), "海港船长");
    EXPECT_EQ(memberRow(0)._professionText->getString(), "盟主");
    EXPECT_EQ(memberRow(0)._professionText->getTextColor(), (host::Color4B{255, 219, 51, 255}));
    EXPECT_EQ(memberRow(1)._professionText->getString(), "副盟主");
    EXPECT_EQ(memberRow(1)._professionText->getTextColor(), (host::Color4B{255, 49, 238, 255}));
    EXPECT_EQ(memberRow(2)._professionText->getString(), "会员");
    EXPECT_EQ(memberRow(2)._professionText->getTextColor(), (host::Color4B{22, 208, 255, 255}));
    EXPECT_EQ(memberRow(2)._stateText->getString(), "25小时前");

    // A member without the right has neither the mark nor the box.
    deliver(unionInfo(3));
    EXPECT_FALSE(page._editSpr->isVisible());
    EXPECT_FALSE(page._editPosNode->isVisible());
}

TEST_F(UnionScreens, OnlineStateRoundsUpToMinutesThenHours) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // Seconds round up to minutes and then to hours: 61 over 60 gives 2 minutes, 3601 over 3600
    // gives 2 hours. Up to and including 60 a member counts as online, and 3600 is the last value
    // told in minutes.
    for (const Case& c : {Case{0, "在线"}, Case{60, "在线"}, Case{61, "2分钟前"}, Case{3600, "60分钟前"},
                          Case{3601, "2小时前"}, Case{90000, "25小时前"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(GuildMemberCell::onlineStateText(c.seconds), c.text);
    }
}

TEST_F(UnionScreens, SignInOnceWithTheRewardPopupThenTheButtonStaysOff) {
    MyGuildLayer& page = openPage(3);
    world.tap("_signInBtn");
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_UNION_SIGNIN});
    push(testing_world::BagChangeBuilder(K_SOCKET_UNION_SIGNIN).gain(2, 500));
    reply(K_SOCKET_UNION_SIGNIN, 1);
    EXPECT_FALSE(page._signInBtn->isEnabled());
    EXPECT_EQ(world.presented().front(), "CommonRewardLayer");
    // Fresh union data does not switch the button back on after a sign-in.
    deliver(unionInfo(3));
    EXPECT_FALSE(page._signInBtn->isEnabled());
    // The reward popup collects on a tap.
    world.tapAt(375, 150);
    world.advance(3);
    ASSERT_TRUE(world.presented().empty());
    toTop();
    // Forces the disabled button on, to show that the page refuses a second sign-in by itself,
    // without a message, and does not rely on the button being off.
    page._signInBtn->setEnabled(true);
    world.tap("_signInBtn");
    EXPECT_TRUE(world.sent().empty());
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"今日已签到"});
}

TEST_F(UnionScreens, TheNoticeBoxSendsEveryNonEmptyReturnAndRestoresAnEmptyOne) {
    MyGuildLayer& page = openPage(2);
    host::EditBox& notice = *page._noticeEditBox;
    // An unchanged return still sends.
    notice.beginEditing();
    // Editing loads the stored notice into the box and hides the label; returning empties the box
    // and hands the text back to the label.
    EXPECT_EQ(notice.getText(), "每日签到");
    EXPECT_FALSE(page._noticeText->isVisible());
    notice.endEditing();
    ASSERT_EQ(world.sent().size(), 1u);
    // The change message carries the minimum period along with the notice, here the 2 from the
    // info message.
    EXPECT_EQ(fieldsOf(world.sent()[0]), (Fields{"UNID=900", "DES=\"每日签到\"", "LL=2", "ActionId=1305"}));
    EXPECT_EQ(notice.getText(), "");

    toTop();
    // Two limits apply: at most 60 characters, so 61 letters lose one, and a byte limit under 180,
    // so 60 three-byte characters lose one too and end at 177.
    world.type("_noticeEditBox", std::string(61, 'a'));
    EXPECT_EQ(page._noticeText->getString(), std::string(60, 'a'));
    std::string chinese;
    for (int i = 0; i < 60; ++i) chinese += "港";
    world.type("_noticeEditBox", chinese);
    EXPECT_EQ(page._noticeText->getString(), chinese.substr(0, 59 * 3));
    ASSERT_EQ(world.sent().size(), 2u);

    // A refusal leaves the typed text; emptying restores the stored notice.
    reply(K_SOCKET_UNION_CHANGE_INFO, 21);
    EXPECT_EQ(page._noticeText->getString(), chinese.substr(0, 59 * 3));
    toTop();
    world.type("_noticeEditBox", "");
    EXPECT_TRUE(world.sent().empty());
    // Neither typed notice was accepted by the server, so the stored one is still the first.
    EXPECT_EQ(page._noticeText->getString(), "每日签到");
    EXPECT_TRUE(page._noticeText->isVisible());
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"公告不能为空"});

    world.type("_noticeEditBox", "new");
    reply(K_SOCKET_UNION_CHANGE_INFO, 1, {{"DES", "new"}, {"LL", 2}});
    EXPECT_EQ(page._noticeText->getString(), "new");
}

TEST_F(UnionScreens, AnAcceptedApplicantIsTheLastRowAndRefusalsToast) {
    MyGuildLayer& page = openPage(1);
    // Applicant 30001 comes from AL in the info message; accepting adds a row behind the three
    // from US, shown as a plain member although the entry had rank 0.
    reply(K_SOCKET_BE_AGREED_JOIN_UNION, 1, {{"APID", 30001}});
    ASSERT_EQ(page._tableView->getNumberOfCells(), 4);
    EXPECT_EQ(memberRow(3)._nameText->getString(), "新人");
    EXPECT_EQ(memberRow(3)._professionText->getString(), "会员");
    // The dot follows 1306 and the popups, not 1308.
    EXPECT_TRUE(page._applyNoticeSpr->isVisible());
    page.refreshApplyNotice();
    EXPECT_FALSE(page._applyNoticeSpr->isVisible());

    // The three toasts pile up in order. The earlier acceptance is not among them, so it showed
    // none.
    reply(K_SOCKET_BE_AGREED_JOIN_UNION, 10);
    reply(K_SOCKET_BE_AGREED_JOIN_UNION, 11);
    reply(K_SOCKET_BE_AGREED_JOIN_UNION, 2);
    EXPECT_EQ(world.toasts(), (std::vector<std::string>{"成员已满", "申请已不存在", "货币不足(错误码2)"}));
}

TEST_F(UnionScreens, ThePopupButtonsPresentTheUnionPopupsAndManageOnlyClicks) {
    openPage(1);
    for (const char* name :
         {"UnionApplyListLayer", "UnionLogLayer", "UnionDonateLayer", "UnionInvestLayer", "UnionRedPackeLayer"})
        standIn<7>(name);
    for (const char* button : {"_applyListBtn", "_logBtn", "_donateBtn", "_signInBtn_1", "_redPacketBtn"}) {
        SCOPED_TRACE(button);
        world.tap(button);
        ASSERT_EQ(world.presentedLayers().size(), 1u);
        EXPECT_TRUE(host::UIManager::getInstance()->getPresentedFlag(world.topLayer()));
        host::UIManager::getInstance()->dismissLayer();
    }
    size_t clicks = world.clickSounds();
    world.tap("_mangerBtn");
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.presented().empty());
    EXPECT_TRUE(world.sent().empty());
}


TEST_F(UnionScreens, TheLeadersOwnPopupDissolvesAfterConfirming) {
    // Rank 1 gets the dissolve caption and action on the exit button that rank 2 uses for leaving.
    expectOwnExit(1, "解散商会", "guild_tips_8", K_SOCKET_UNION_DISSOLUTION);
}

TEST_F(UnionScreens, ADeputysOrMembersOwnPopupLeavesAfterConfirming) {
    expectOwnExit(2, "退出商会", "guild_tips_7", K_SOCKET_UNION_LEAVE);
}

TEST_F(UnionScreens, AnotherMembersPopupHasNoExitAndLeavingBringsTheLobbyBack) {
    openPage(3);
    UnionMemberInfoLayer& other = openMember(1);
    EXPECT_EQ(other._nameText->getString(), "副手");
    EXPECT_FALSE(other._exitBtn->isVisible());
    size_t clicks = world.clickSounds();
    tapNode(*other._addFriendBtn);
    EXPECT_EQ(world.clickSounds(), clicks + 1);
    EXPECT_TRUE(world.sent().empty());
    // Outside the panel: the popup closes.
    world.tapAt(20, 20);
    EXPECT_TRUE(world.presented().empty());

    // A failed leave shows nothing; a success puts the lobby in place.
    reply(K_SOCKET_UNION_LEAVE, 0);
    EXPECT_TRUE(world.toasts().empty());
    ASSERT_NE(MyGuildLayer::getInstance(), nullptr);
    // Success replaces the page, so getInstance gives null for it and a reference from openPage
    // must not be used past here.
    reply(K_SOCKET_UNION_LEAVE, 1);
    EXPECT_EQ(MyGuildLayer::getInstance(), nullptr);
    EXPECT_NE(HomeLayer::getInstance(), nullptr);
}

TEST_F(UnionScreens, ADissolutionWhileThePageShowsToastsAndBringsTheLobbyBack) {
    openPage(3);
    deliver({{"ActionId", K_SOCKET_RECEIVED_UNION_DISSOLUTION}});
    EXPECT_EQ(world.toasts(), std::vector<std::string>{"商会已被解散"});
    EXPECT_EQ(MyGuildLayer::getInstance(), nullptr);
    EXPECT_NE(HomeLayer::getInstance(), nullptr);
}

TEST_F(UnionScreens, APageBeforeAnyUnionDataIsEmptyAndSendsNoNoticeChange) {
    // openPage would deliver the union's details, so this test sets up the login data and opens
    // the tab by hand, stopping before any info message.
    snapshot.userdata()["MUM"]["UNID"] = 900;
    snapshot.userdata()["MUM"]["UNL"] = 1;
    start(snapshot);
    tapTab(BottomMenuIdx::HOME);
    MyGuildLayer* page = MyGuildLayer::getInstance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_tableView->getNumberOfCells(), 0);
    // Rank 1 would have the notice box, but without union data it is hidden.
    EXPECT_FALSE(page->_editPosNode->isVisible());
    EXPECT_FALSE(page->_applyNoticeSpr->isVisible());
    toTop();
    // Editing is run on the box itself while its place on the page is hidden; with no union data
    // held, a returned text sends nothing.
    page->_noticeEditBox->beginEditing();
    page->_noticeEditBox->typeText("abc");
    page->_noticeEditBox->endEditing();
    EXPECT_TRUE(world.sent().empty());
    // Another tab closes the page.
    tapTab(BottomMenuIdx::MAIN_CITY);
    EXPECT_EQ(MyGuildLayer::getInstance(), nullptr);
}

}  // namespace

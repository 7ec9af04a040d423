/*
 * Plays through the mail screens by tapping nodes and delivering server replies, then reads back
 * rows, labels, presented layers, toasts and requests. The main scene's mail button opens the
 * list, a tap on a row opens that mail, and one button in the mail view either claims or deletes.
 * Replies arrive in two ways: an answer registered with the test server is used when the client
 * sends the request, while deliver() hands over a message directly. Helpers of the fixture find
 * the screens anew from the presented layers, and the tests share no mail data of their own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CommonDef.h"
#include "app/Data/MailManager.h"
#include "app/UI/Layers/ItemCell.h"
#include "app/UI/Mails/Cell_Mail.h"
#include "app/UI/Mails/MailContentLayer.h"
#include "app/UI/Mails/MailsLayer.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TableView.h"
#include "host/ui/Text.h"
#include "MainSceneFixture.h"

namespace {

using namespace harbor;
using Json = nlohmann::ordered_json;

// A mail as the list reply sends it, with its own title and text.
Json mail(int mailId, bool read, int type, std::vector<std::pair<int, double>> items = {}) {
    // Made an array explicitly, because a default JSON value is null and a mail without items
    // would then carry null instead of an empty list.
    Json in = Json::array();
    for (auto [id, count] : items) in.push_back({{"I", id}, {"C", count}});
    return {{"MID", mailId}, {"MIT", type}, {"TIT", "邮件" + std::to_string(mailId)}, {"HR", read},
            {"IR", false},   {"T", "2024-05-01 08:30:00"},                       {"D", 7},
            {"MT", "正文"},  {"TID", 0},                                          {"MSID", 0},
            {"VL", Json::array()}, {"IN", in}};
}

std::string listReply(const std::vector<Json>& mails) {
    return Json{{"ActionId", K_SOCKET_GET_MAIL_LIST}, {"ML", mails}}.dump();
}

std::string reply(int actionId, int ret, int mailId = 0) {
    Json r = {{"ActionId", actionId}, {"ret", ret}};
    // With mailId 0 the field is left out, as in the replies to the group buttons, which concern
    // no single mail.
    if (mailId) r["MID"] = mailId;
    return r.dump();
}

class MailScreens : public testing_world::MainSceneFixture {
  protected:
    // Every test starts from a running main scene, which holds the mail button.
    void SetUp() override { start(); }

    // The main scene's mail button, answered with `mails`.
    MailsLayer& open(const std::vector<Json>& mails) {
        // Registered before the tap, because opening the list sends the request at once. The
        // frames afterwards give the opening time to finish.
        world.server().answer(K_SOCKET_GET_MAIL_LIST, listReply(mails));
        world.tap("_curtainMailButton");
        world.frames(30);
        return list();
    }
    MailsLayer& list() {
        // All layers are searched, not only the top one, since a mail view or a reward popup may
        // lie over the list. The result is a reference, so a missing list throws.
        for (host::Node* layer : world.presentedLayers())
            if (auto* mails = dynamic_cast<MailsLayer*>(layer)) return *mails;
        throw std::runtime_error("no mail list open");
    }
    // Null whenever something other than a mail view is on top, which the tests use to show that
    // the view has closed.
    MailContentLayer* view() { return dynamic_cast<MailContentLayer*>(world.topLayer()); }

    static std::vector<Cell_Mail*> rows(MailsLayer& mails) {
        std::vector<Cell_Mail*> out;
        // Only cells the table currently uses are seen. A mail scrolled out of view may have no
        // row here, and row() then returns null.
        for (host::TableViewCell* cell : mails._mailTableView->getCellsInUse())
            out.push_back(dynamic_cast<Cell_Mail*>(cell->getChildByName("cell_node")));
        return out;
    }
    static std::vector<int> shownIds(MailsLayer& mails) {
        std::vector<int> ids;
        for (Cell_Mail* row : rows(mails)) ids.push_back(row->_mailId);
        return ids;
    }
    Cell_Mail* row(MailsLayer& mails, int mailId) {
        for (Cell_Mail* r : rows(mails))
            if (r->_mailId == mailId) return r;
        return nullptr;
    }
    MailContentLayer& openMail(MailsLayer& mails, int mailId) {
        // The mail must have a row in use, as the result of row() is dereferenced unchecked.
        tapNode(*row(mails, mailId));
        world.frames(30);
        MailContentLayer* shown = view();
        if (!shown) throw std::runtime_error("no mail view open");
        return *shown;
    }
    static std::vector<ItemCell*> attachments(MailContentLayer& v) {
        std::vector<ItemCell*> out;
        // A child that is not an ItemCell goes in as a null pointer, so the size still counts
        // every child of the node.
        for (const auto& child : v._itemPosNode->getChildren()) out.push_back(dynamic_cast<ItemCell*>(child.get()));
        return out;
    }
    static host::Label* text(MailContentLayer& v) {
        for (const auto& child : v._scrollowView->getInnerContainer()->getChildren())
            if (auto* label = dynamic_cast<host::Label*>(child.get())) return label;
        return nullptr;
    }
    // The fields of the last request of that action.
    std::vector<std::string> lastOf(int actionId) {
        // Searched from the newest request backwards. If the action was never sent, the result is
        // an empty list, which fails the comparison with the expected fields.
        for (auto it = world.sent().rbegin(); it != world.sent().rend(); ++it)
            if (it->actionId() == actionId) return testing_world::fieldsOf(*it);
        return {};
    }
    std::vector<int> mailActionsSent() const {
        std::vector<int> out;
        // Mail requests are those numbered 1400 to 1499: 1402 / 100 is 14 in whole numbers and is
        // kept, while 1013 / 100 is 10 and is dropped.
        for (int action : world.sentActions())
            if (action / 100 == 14) out.push_back(action);
        return out;
    }
    // Past the popup's opening, a tap beside the items, and past their flight.
    void collectReward() {
        world.advance(1.5);
        world.tapAt(375, 150);
        world.advance(1.5);
    }
};

TEST_F(MailScreens, TheFirstOpeningShowsNothingUntilTheListReplyThenUnreadFirst) {
    // A list that comes before any mail screen was opened has no mailbox to go to.
    world.deliver(listReply({mail(1, false, 1)}), K_SOCKET_GET_MAIL_LIST);
    world.tap("_curtainMailButton");
    EXPECT_EQ(world.sentActions(), std::vector<int>{K_SOCKET_GET_MAIL_LIST});
    MailsLayer& mails = list();
    // The count of 0 shows that the mail delivered before the first opening was not kept for
    // later.
    EXPECT_EQ(mails._sumText->getString(), "0");
    EXPECT_TRUE(mails._emptyNode->isVisible());
    EXPECT_FALSE(mails._mailTableView->isVisible());

    world.deliver(listReply({mail(1, true, 1), mail(2, true, 2), mail(3, false, 1), mail(4, false, 2)}),
                  K_SOCKET_GET_MAIL_LIST);
    EXPECT_EQ(mails._sumText->getString(), "4");
    EXPECT_FALSE(mails._emptyNode->isVisible());
    // The reply lists 1 and 2 as read and 3 and 4 as unread. The unread pair moves to the front as
    // 3, 4, and the read pair follows as 2, 1.
    EXPECT_EQ(shownIds(mails), (std::vector<int>{3, 4, 2, 1}));
    // Unread mails have a picture for each type, _0 for type 1 and _1 for type 2. A read mail
    // shows _2 whichever of the two types it has.
    EXPECT_EQ(row(mails, 3)->_mailSpr->getSpriteFrameName(), "mail_0_0.png");
    EXPECT_EQ(row(mails, 4)->_mailSpr->getSpriteFrameName(), "mail_0_1.png");
    EXPECT_EQ(row(mails, 2)->_mailSpr->getSpriteFrameName(), "mail_0_2.png");
    EXPECT_EQ(row(mails, 3)->_titleText->getString(), "邮件3");
    EXPECT_EQ(row(mails, 3)->_stateText->getString(), "2024-05-01 08:30:00");
}

TEST_F(MailScreens, AnEmptyMailboxShowsTheNoteAndNoRows) {
    MailsLayer& mails = open({});
    EXPECT_EQ(mails._sumText->getString(), "0");
    EXPECT_TRUE(mails._emptyNode->isVisible());
    EXPECT_TRUE(rows(mails).empty());
}

TEST_F(MailScreens, OpeningAnUnreadMailMarksItReadInPlaceAndAReadOneSendsNothing) {
    MailsLayer& mails = open({mail(5, false, 1), mail(6, true, 1)});
    // Drops the list request made by opening the screen, so that the next check sees only what
    // opening a mail sends.
    world.clearSent();
    openMail(mails, 5);
    EXPECT_EQ(mailActionsSent(), std::vector<int>{K_SOCKET_OPEN_MAIL});
    EXPECT_EQ(lastOf(K_SOCKET_OPEN_MAIL), (std::vector<std::string>{"MID=5", "ActionId=1402"}));
    world.deliver(reply(K_SOCKET_OPEN_MAIL, 1, 5), K_SOCKET_OPEN_MAIL);
    EXPECT_EQ(row(mails, 5)->_mailSpr->getSpriteFrameName(), "mail_0_2.png");
    EXPECT_EQ(shownIds(mails), (std::vector<int>{5, 6}));  // no sort before the next list

    world.tap("_closeButton");
    world.clearSent();
    openMail(mails, 6);
    EXPECT_TRUE(mailActionsSent().empty());

    // This failure reply answers no request, as mail 6 was already read. The toast depends on the
    // reply alone.
    world.deliver(reply(K_SOCKET_OPEN_MAIL, 0, 6), K_SOCKET_OPEN_MAIL);
    EXPECT_EQ(world.toasts().back(), "打开失败，稍后再试");
}

TEST_F(MailScreens, AClaimableMailShowsItsAttachmentsAndAfterTheClaimOnlyDelete) {
    // Both mails carry an item, yet only the one of type 2 offers it. The type 1 mail shows no
    // attachment and can only be deleted, so the type decides and not the item list.
    MailsLayer& mails = open({mail(7, true, 2, {{1, 30}, {101, 2.5}}), mail(8, true, 1, {{1, 30}})});
    MailContentLayer& claim = openMail(mails, 7);
    EXPECT_EQ(claim._btnText->getString(), "领取");
    EXPECT_EQ(claim._btnText->getOutlineColor(), (host::Color4B{172, 89, 43, 255}));
    EXPECT_EQ(attachments(claim).size(), 2u);
    EXPECT_EQ(claim._titleText->getString(), "邮件7");

    world.clearSent();
    world.tap("_getRewardBtn");
    EXPECT_EQ(lastOf(K_SOCKET_GET_MAIL_REWARD), (std::vector<std::string>{"MID=7", "ActionId=1403"}));
    EXPECT_EQ(view(), nullptr);  // closed before the reply
    // The bag change goes ahead of the reply, because the reply opens the reward popup and the
    // gains have to be known by then.
    push(testing_world::BagChangeBuilder(K_SOCKET_GET_MAIL_REWARD).gain(1, 30));
    world.deliver(reply(K_SOCKET_GET_MAIL_REWARD, 1, 7), K_SOCKET_GET_MAIL_REWARD);
    EXPECT_EQ(world.presented(),
              (std::vector<std::string>{"MailsLayer", "CommonRewardLayer", "RewardActionLayer"}));
    collectReward();
    EXPECT_EQ(world.presented(), std::vector<std::string>{"MailsLayer"});

    // The same mail is opened a second time without a new list from the server, so the claim must
    // have been recorded in the client's own mailbox.
    MailContentLayer& again = openMail(mails, 7);
    EXPECT_EQ(again._btnText->getString(), "删除");
    EXPECT_EQ(again._btnText->getOutlineColor(), (host::Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(attachments(again).empty());
    world.tap("_closeButton");

    MailContentLayer& plain = openMail(mails, 8);
    EXPECT_EQ(plain._btnText->getString(), "删除");
    EXPECT_TRUE(attachments(plain).empty());
    world.clearSent();
    // The button keeps its node name in both roles; for this mail it sends the delete request
    // instead of the claim.
    world.tap("_getRewardBtn");
    EXPECT_EQ(lastOf(K_SOCKET_DELETE_MAIL), (std::vector<std::string>{"MID=8", "ActionId=1404"}));
    world.deliver(reply(K_SOCKET_DELETE_MAIL, 0, 8), K_SOCKET_DELETE_MAIL);
    EXPECT_EQ(world.toasts().back(), "删除失败，稍后再试");
    // The view is gone although the deletion failed: it does not wait for the outcome, and the
    // player learns of the failure from the toast.
    EXPECT_EQ(world.presented(), std::vector<std::string>{"MailsLayer"});
}

TEST_F(MailScreens, AttachmentsStandSixARowCentredWithTheTextAtTheTop) {
    struct Case {
        int count;
        double left;
        double blockHeight;
    };
    // Cells are 80 apart, six to a row. Seven items need two rows, 2 * 80 = 160 high, and one item
    // needs 80. Both blocks are centred on x = 325: 85 + 480 / 2 for a full row and 285 + 80 / 2
    // for a single cell.
    for (Case c : {Case{7, 85, 160}, Case{1, 285, 80}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.count);
        std::vector<std::pair<int, double>> items(static_cast<size_t>(c.count), {1, 5});
        MailsLayer& mails = open({mail(9, true, 2, items)});
        MailContentLayer& v = openMail(mails, 9);
        std::vector<ItemCell*> cells = attachments(v);
        ASSERT_EQ(cells.size(), static_cast<size_t>(c.count));
        const double height = v._scrollowView->getInnerContainerSize().height;
        EXPECT_EQ(height, 500);  // a short text: the least height
        host::Label* label = text(v);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPositionY(), height);
        EXPECT_EQ(label->getPositionX(), 50);
        // Without attachments there is no first or last cell to look at, and front or back access
        // on the empty vector would be undefined.
        if (c.count) {
            EXPECT_EQ(v._itemPosNode->getPositionX(), c.left);
            EXPECT_EQ(cells[0]->getPositionY(), c.blockHeight - 80);  // the first row on top
            EXPECT_EQ(cells.back()->getPositionY(), 0);
        }
        if (c.count == 7) {
            // The sixth cell ends the upper row at 5 * 80 = 400, and the seventh starts the lower
            // row at the left edge.
            EXPECT_EQ(cells[5]->getPosition(), (host::Vec2{400, 80}));
            EXPECT_EQ(cells[6]->getPosition(), (host::Vec2{0, 0}));
        }
        // The first tap closes the mail view and the second the list beneath it, so the next case
        // can open both again from the main scene.
        world.tap("_closeButton");
        world.tap("_closeButton");
        EXPECT_TRUE(world.presented().empty());
    }
}

TEST_F(MailScreens, TheGroupButtonsAskForTheListAgainOnSuccess) {
    MailsLayer& mails = open({mail(1, true, 2, {{1, 5}}), mail(2, true, 1)});
    world.clearSent();
    world.tap("_getAllBtn");
    EXPECT_EQ(mailActionsSent(), std::vector<int>{K_SOCKET_GET_ALL_MAIL_REWARD});
    world.deliver(reply(K_SOCKET_GET_ALL_MAIL_REWARD, 0), K_SOCKET_GET_ALL_MAIL_REWARD);
    EXPECT_EQ(world.toasts().back(), "领取失败，稍后再试");
    // A success without a bag change still shows the popup, empty.
    world.deliver(reply(K_SOCKET_GET_ALL_MAIL_REWARD, 1), K_SOCKET_GET_ALL_MAIL_REWARD);
    // The success reply leads to a new list request, which the answer registered by open() serves
    // again.
    EXPECT_EQ(mailActionsSent().back(), K_SOCKET_GET_MAIL_LIST);
    EXPECT_EQ(world.presented(),
              (std::vector<std::string>{"MailsLayer", "CommonRewardLayer", "RewardActionLayer"}));
    collectReward();

    world.clearSent();
    world.tap("_deleteAllBtn");
    world.deliver(reply(K_SOCKET_DELETE_ALL_OPEN_MAIL, 0), K_SOCKET_DELETE_ALL_OPEN_MAIL);
    EXPECT_EQ(world.toasts().back(), "删除失败，稍后再试");
    // The shorter list has to be registered before the success reply, since that reply makes the
    // client ask for the list immediately.
    world.server().answer(K_SOCKET_GET_MAIL_LIST, listReply({mail(1, true, 2, {{1, 5}})}));
    world.deliver(reply(K_SOCKET_DELETE_ALL_OPEN_MAIL, 1), K_SOCKET_DELETE_ALL_OPEN_MAIL);
    EXPECT_EQ(mailActionsSent(), (std::vector<int>{K_SOCKET_DELETE_ALL_OPEN_MAIL, K_SOCKET_GET_MAIL_LIST}));
    EXPECT_EQ(shownIds(mails), std::vector<int>{1});
    EXPECT_EQ(mails._sumText->getString(), "1");
}

TEST_F(MailScreens, DeletingOneMailFarFromTheEndKeepsTheRowsAboveInPlace) {
    std::vector<Json> many;
    for (int id = 1; id <= 20; ++id) many.push_back(mail(id, true, 1));
    MailsLayer& mails = open(many);
    host::TableView& table = *mails._mailTableView;
    // Scrolled so that rows 5.. show at the top: the content reaches far below the view.
    table.setContentOffset({0, table.minContainerOffset().y + 4 * MailsLayer::kRowHeight});
    const double sliderBefore = mails.m_pSpriteSlider->getPositionY();
    // Taken in world space because the place on the screen is what must not move. The container
    // itself becomes one row shorter when a mail goes.
    const host::Vec2 row6 = row(mails, 6)->convertToWorldSpace({0, 0});

    openMail(mails, 8);
    world.tap("_getRewardBtn");
    world.deliver(reply(K_SOCKET_DELETE_MAIL, 1, 8), K_SOCKET_DELETE_MAIL);
    EXPECT_EQ(mails._sumText->getString(), "19");
    // Stops the test if the row is no longer in use, before the next line dereferences it.
    ASSERT_NE(row(mails, 6), nullptr);
    EXPECT_EQ(row(mails, 6)->convertToWorldSpace({0, 0}), row6);
    // The same four rows are hidden above, but they are now a larger share of a shorter list, so
    // the slider may only stay or move down. The tiny margin allows for an equal position with
    // rounding.
    EXPECT_LT(mails.m_pSpriteSlider->getPositionY(), sliderBefore + 1e-9);
}

TEST_F(MailScreens, TheSliderRunsFromTheTopOfItsTrackToItsBottom) {
    std::vector<Json> many;
    for (int id = 1; id <= 20; ++id) many.push_back(mail(id, true, 1));
    MailsLayer& mails = open(many);
    const double track = mails.m_pSpriteSliderBg->getContentSize().height;
    const double slider = mails.m_pSpriteSlider->getContentSize().height;
    // The track's position is its middle, so half its height is added to reach the upper edge.
    const double top = mails.m_pSpriteSliderBg->getPositionY() + track / 2;
    EXPECT_DOUBLE_EQ(mails.m_pSpriteSlider->getPositionY(), top);
    mails._mailTableView->setContentOffset({0, 0});  // the last rows
    // The slider travels the track's height less its own and stops one unit short. With a track of
    // 400 and a slider of 100 it would end 299 below the top.
    EXPECT_DOUBLE_EQ(mails.m_pSpriteSlider->getPositionY(), top - (track - slider) + 1);
}

TEST_F(MailScreens, ANewListUnderAnOpenViewLeavesTheViewAndItsButtonAsTheyWere) {
    MailsLayer& mails = open({mail(3, true, 2, {{1, 5}})});
    MailContentLayer& v = openMail(mails, 3);
    // The new list no longer contains mail 3, which is still open. The view has to work from what
    // it was opened with, so its claim below still names mail 3 while the rows underneath already
    // show mail 4.
    world.deliver(listReply({mail(4, true, 1)}), K_SOCKET_GET_MAIL_LIST);
    EXPECT_EQ(v._btnText->getString(), "领取");
    EXPECT_EQ(attachments(v).size(), 1u);
    world.clearSent();
    world.tap("_getRewardBtn");
    EXPECT_EQ(lastOf(K_SOCKET_GET_MAIL_REWARD), (std::vector<std::string>{"MID=3", "ActionId=1403"}));
    EXPECT_EQ(shownIds(mails), std::vector<int>{4});

    // Closed, the mailbox still follows the lists that new-mail pushes ask for.
    world.tap("_closeButton");
    EXPECT_TRUE(world.presented().empty());
    // Registered before the push, because the push message carries no mails itself and only makes
    // the client request the list.
    world.server().answer(K_SOCKET_GET_MAIL_LIST, listReply({mail(8, false, 1), mail(4, true, 1)}));
    world.deliver(Json{{"ActionId", K_SOCKET_GET_NEW_MAIL}}.dump(), K_SOCKET_GET_NEW_MAIL);
    world.tap("_curtainMailButton");
    EXPECT_EQ(shownIds(list()), (std::vector<int>{8, 4}));
}

}  // namespace

/*
 * Draws one mail as a list row; setMailId() can run again on the same row, which lets a recycled
 * cell show another mail.
 */
#include "app/UI/Mails/Cell_Mail.h"

#include "app/Data/MailManager.h"
#include "app/GlobalFunction.h"
#include "host/scene/Sprite.h"
#include "host/ui/Text.h"

namespace harbor {

void Cell_Mail::onCreate() {
    baseLayer::onCreate();
    _titleText = bindRequiredNode<host::Text>("_titleText");
    _stateText = bindRequiredNode<host::Text>("_stateText");
    _mailSpr = bindRequiredNode<host::Sprite>("_mailSpr");
    setContentSize(getResourceNode()->getContentSize());
    setEnableTouch(false);
}

void Cell_Mail::setMailId(int mailId) {
    // Stored before the lookup, so the id changes even when the mail is gone.
    _mailId = mailId;
    const MailConfig* mail = MailManager::getInstance()->getMailConfigByMailId(mailId);
    if (!mail) return;
    _titleText->setString(TLocalizedString(mail->_mailTitle));
    _stateText->setString(mail->_createTime);
    // Being read wins over the type: a read reward mail shows the same letter as any other read
    // one.
    if (mail->_isRead)
        _mailSpr->setSpriteFrame("mail_0_2.png");
    else if (mail->_mailType == MailConfig::kRewardMail)
        _mailSpr->setSpriteFrame("mail_0_1.png");
    else
        _mailSpr->setSpriteFrame("mail_0_0.png");
}

}  // namespace harbor

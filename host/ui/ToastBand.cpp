/*
 * Builds a toast as a ready-made node: a label inside a solid band, with its whole lifetime
 * scripted as one action sequence. The text is measured first, since the band's size, and from it
 * the label's position, derive from that measurement. The caller only has to add the band to a
 * scene.
 */
#include "host/ui/ToastBand.h"

#include <algorithm>

#include "host/actions/DelayTime.h"
#include "host/actions/FadeIn.h"
#include "host/actions/FadeOut.h"
#include "host/actions/RemoveSelf.h"
#include "host/actions/Sequence.h"
#include "host/scene/Director.h"
#include "host/scene/TextMetrics.h"
#include "host/ui/Layout.h"
#include "host/ui/Text.h"

namespace host {

namespace {
constexpr double kFontSize = 28;
constexpr double kPaddingX = 30;
constexpr double kPaddingY = 16;
constexpr double kMaxTextWidth = 600;  // longer texts wrap
constexpr uint8_t kBandOpacity = 180;
}  // namespace

std::shared_ptr<Node> ToastBand::create(const std::string& text) {
    const Size area = Director::getInstance()->getWinSize();
    const Size textSize = TextMetrics::measure(text, kFontSize, 0, kMaxTextWidth);

    auto label = Text::create(text, "", kFontSize);
    label->setName(TEXT_NAME);
    label->setTextAreaSize(textSize);
    label->setTextHorizontalAlignment(TextHAlignment::Center);
    label->setAnchorPoint({0.5, 0.5});

    auto band = Layout::create();
    band->setName(NAME);
    // A text 200 wide gives a band 260 wide; the width is capped at the design area, the height is
    // not.
    band->setContentSize(
        {std::min(area.width, textSize.width + 2 * kPaddingX), textSize.height + 2 * kPaddingY});
    band->setAnchorPoint({0.5, 0.5});
    band->setPosition(area.width / 2, area.height * 2 / 3);
    band->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    band->setBackGroundColor({0, 0, 0});
    band->setBackGroundColorOpacity(kBandOpacity);
    // Lets the label fade together with the band, as the actions run on the band alone.
    band->setCascadeOpacityEnabled(true);
    // Starts invisible so that the fade-in has no opaque first frame.
    band->setOpacity(0);
    label->setPosition(band->getContentSize().width / 2, band->getContentSize().height / 2);
    band->addChild(label);

    // The wait is what the fades leave of the total: 2.0 - 2 * 0.2 = 1.6 seconds.
    band->runAction(Sequence::create(FadeIn::create(FADE_SECONDS),
                                     DelayTime::create(SHOWN_SECONDS - 2 * FADE_SECONDS),
                                     FadeOut::create(FADE_SECONDS), RemoveSelf::create()));
    return band;
}

}  // namespace host

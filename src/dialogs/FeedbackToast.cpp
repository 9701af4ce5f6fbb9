/*
 * Puts a short text on a translucent band, hangs it on the scene and lets it remove itself. The
 * band's node name is the only link between the functions: each looks it up among the scene's
 * children, so no pointer is kept that could outlive the scene.
 */
#include "dialogs/FeedbackToast.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"

namespace {

constexpr int kToastZ = 1000;  // above every dialog
constexpr const char* kTextName = "text";
constexpr float kFontSize = 22;
constexpr float kBandOpacity = 170;
constexpr float kBandY = 0.18f;  // of the visible height: above the cannon and its buttons

}  // namespace

namespace FeedbackToast {

void show(engine::Node* scene, const std::string& text) {
    if (!scene || text.empty()) {
        return;
    }
    // The old band goes before the new label is made, so the name stays unique; if the label then
    // fails, no toast is left showing.
    scene->removeChildByName(kNodeName);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The text wraps rather than running off a narrow window.
    const float maxWidth = visible.width - 88;
    engine::Label* label = engine::Label::create(text, "chinese", kFontSize);
    if (!label) {
        return;
    }
    if (label->getContentSize().width > maxWidth) {
        label->setDimensions(engine::Size(maxWidth, 0));
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
    }
    label->setName(kTextName);
    label->setTextColor(engine::Color4B::kWhite);
    // Read after the wrap, so the band's height follows the wrapped lines. In a window 1000 wide
    // the text gets at most 912, and 912 + 48 meets the other limit, 1000 - 40 = 960.
    const engine::Size size = label->getContentSize();
    const float width = std::min(visible.width - 40, size.width + 48);
    const float height = size.height + 20;
    auto* band = engine::LayerColor::create(engine::Color4B(0, 0, 0, kBandOpacity), width, height);
    band->setName(kNodeName);
    band->setPosition((visible.width - width) / 2, visible.height * kBandY);
    // The fade runs on the band alone; without the cascade the text would stay solid until the
    // band is removed.
    band->setCascadeOpacityEnabled(true);
    label->setPosition(width / 2, height / 2);
    band->addChild(label);
    scene->addChild(band, kToastZ);
    band->runAction(engine::Sequence::create(engine::DelayTime::create(kHoldSeconds),
                                             engine::FadeOut::create(kFadeSeconds),
                                             engine::RemoveSelf::create()));
}

void dismiss(engine::Node* scene) {
    if (scene) {
        scene->removeChildByName(kNodeName);
    }
}

// A fading toast still counts, since the band stays a child until its sequence ends.
std::string currentText(engine::Node* scene) {
    engine::Node* band = scene ? scene->getChildByName(kNodeName) : nullptr;
    auto* label = band ? dynamic_cast<engine::Label*>(band->getChildByName(kTextName)) : nullptr;
    return label ? label->getString() : std::string();
}

}  // namespace FeedbackToast

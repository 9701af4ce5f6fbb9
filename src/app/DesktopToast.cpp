#include "app/DesktopToast.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kToastZ = 1000;  // above every dialog
constexpr const char* kToastName = "desktop_toast";
constexpr float kHoldSeconds = 2.0f;
constexpr float kFadeSeconds = 0.4f;

}  // namespace

namespace DesktopToast {

void show(const std::string& text) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || text.empty()) {
        return;
    }
    scene->removeChildByName(kToastName);
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Label* label = engine::Label::create(text, "chinese", 22);
    if (!label) {
        return;
    }
    label->setTextColor(engine::Color4B::WHITE);
    engine::Size size = label->getContentSize();
    float width = std::min(visible.width - 40, size.width + 48);
    float height = size.height + 20;
    auto* band = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170), width, height);
    band->setName(kToastName);
    band->setPosition((visible.width - width) / 2, visible.height * 0.18f);
    band->setCascadeOpacityEnabled(true);
    label->setPosition(width / 2, height / 2);
    band->addChild(label);
    scene->addChild(band, kToastZ);
    band->runAction(engine::Sequence::create(engine::DelayTime::create(kHoldSeconds),
                                             engine::FadeOut::create(kFadeSeconds),
                                             engine::RemoveSelf::create()));
}

}  // namespace DesktopToast

/*
 * Builds a modal message dialog from a layout file and turns the first finished press on one of
 * its buttons into one result for the caller. create() turns away other types, then init() stores
 * the texts and the call-back, sets up the base layer and has loadLayout() find the buttons and
 * fill in the message. The buttons share onButton(), which tells them apart by the stored
 * pointers, runs the call-back and then closes the layer.
 */
#include "dialogs/GameDialogLayer.h"

#include "dialogs/LayoutNode.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

namespace {

// The layout's pictures the message form keeps out of sight; its title label too.
constexpr const char* kHiddenPictures[] = {"Sprite_Goods", "Sprite_title", "Sprite_tip"};
constexpr const char* kTitleName = "BitmapFontLabel_Title";
constexpr const char* kTextName = "BitmapFontLabel_goods";
constexpr engine::Color4B kTextColor(255, 228, 79, 255);
constexpr float kTextScale = 0.45f;

// Binds the dialog's name and layout file for the lookups below; a miss is logged and gives
// nullptr, so each result needs a check.
template <typename T>
T* layoutNode(engine::Node* root, const char* name) {
    return LayoutNode::find<T>(root, name, "GameDialogLayer", GameDialogLayer::kLayoutFile);
}

}  // namespace

GameDialogLayer* GameDialogLayer::create(int type, const std::string& title,
                                         const std::string& text, CallBack callBack) {
    // Tested before anything is allocated, so a refused type leaves nothing to release.
    if (type != DIALOG_MESSAGE) {
        engine::log("GameDialogLayer: dialog type %d is not available; no dialog is shown", type);
        return nullptr;
    }
    auto* dialog = new GameDialogLayer;
    return engine::finishCreate(dialog, dialog->init(type, title, text, std::move(callBack)));
}

bool GameDialogLayer::init(int type, const std::string& title, const std::string& text,
                           CallBack callBack) {
    // Stored before loadLayout(), because fillMessage() reads the title and the text from these
    // fields.
    _type = type;
    _title = title;
    _text = text;
    _callBack = std::move(callBack);
    if (!StudioBaseLayer::init(kVeilOpacity, true, true)) {
        return false;
    }
    return loadLayout();
}

bool GameDialogLayer::loadLayout() {
    // Missing frames are only logged, while a missing layout below makes init() fail and create()
    // return nullptr.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFramesFile)) {
        engine::log("GameDialogLayer: cannot load the frames of %s; the dialog shows without them",
                    kFramesFile);
    }
    engine::Node* root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!root) {
        engine::log("GameDialogLayer: no layout from %s; the dialog is not shown", kLayoutFile);
        return false;
    }
    _close = layoutNode<engine::ui::Button>(root, "Button_Close");
    _sure = layoutNode<engine::ui::Button>(root, "Button_Sure");
    _confirm = layoutNode<engine::ui::Button>(root, "Button_Confirm");
    // One button is enough: with only Button_Sure in the layout the dialog still opens, and it can
    // then report nothing but kResultConfirmed.
    if (!_close && !_sure && !_confirm) {
        // A modal dialog without a button would hold the game for good.
        engine::log("GameDialogLayer: %s has no button to close the dialog; it is not shown",
                    kLayoutFile);
        return false;
    }
    addChild(root);
    // Every key stops here while the dialog is open: the back key does nothing under it.
    setSwallowsKeys(true);
    setKeyboardEnabled(true);
    for (engine::ui::Button* button : {_close, _sure, _confirm}) {
        if (button) {
            button->setPressedActionEnabled(true);
            button->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    onButton(sender, type);
                });
        }
    }
    fillMessage(root);
    return true;
}

void GameDialogLayer::fillMessage(engine::Node* root) {
    for (const char* name : kHiddenPictures) {
        if (engine::Node* node = layoutNode<engine::Node>(root, name)) {
            node->setVisible(false);
        }
    }
    // The title is written but not shown.
    if (auto* title = layoutNode<engine::ui::TextBMFont>(root, kTitleName)) {
        title->setVisible(false);
        title->setString(_title);
    }
    if (auto* text = layoutNode<engine::ui::TextBMFont>(root, kTextName)) {
        text->setString(_text);
        text->setTextColor(kTextColor);
        text->setScale(kTextScale);
    }
}

void GameDialogLayer::onButton(engine::Ref* sender, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED || _answered) {
        return;
    }
    // Set before the call-back runs, so a second touch or a press made from within the call-back
    // is ignored.
    _answered = true;
    // Sure and confirm are not told apart: both give 1, and only the close button gives 0.
    const int result = sender == _close ? kResultClosed : kResultConfirmed;
    // The call-back may drop the last other reference to the dialog.
    engine::RefPtr<GameDialogLayer> keep(this);
    if (_callBack) {
        _callBack(result);
    }
    // Follows the call-back, so the caller has its answer before the dialog closes; `keep` lasts
    // until this call has returned.
    closeLayer();
}

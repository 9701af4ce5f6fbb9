#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Scale9Sprite;

// A box that a tap turns on and off: the background, the background while pressed, and the
// cross on top while selected; not bright, the disabled pictures (or the normal ones
// dimmed). A tap that ends on the box toggles it and tells the event handler.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // An empty name clears that picture.
    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureBackground(SpriteFrame* frame);
    void loadTextureBackgroundSelected(SpriteFrame* frame);
    void loadTextureFrontCross(SpriteFrame* frame);
    void loadTextureBackgroundDisabled(SpriteFrame* frame);
    void loadTextureFrontCrossDisabled(SpriteFrame* frame);

    // Changes the state without telling the event handler.
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    void addEventListener(const EventCallback& callback) { _eventCallback = callback; }

    void onTouchEnded(Touch* touch) override;

    Scale9Sprite* getRendererBackground() const { return _background; }
    Scale9Sprite* getRendererBackgroundSelected() const { return _backgroundSelected; }
    Scale9Sprite* getRendererFrontCross() const { return _cross; }
    Scale9Sprite* getRendererBackgroundDisabled() const { return _backgroundDisabled; }
    Scale9Sprite* getRendererFrontCrossDisabled() const { return _crossDisabled; }

protected:
    CheckBox() = default;
    ~CheckBox() override;

    void onPressStateChanged() override;
    void onSizeChanged() override;
    Size getNaturalSize() const override;
    bool hasDisabledPictures() const override;

private:
    Scale9Sprite* _background = nullptr;  // kept by the widget's renderer list
    Scale9Sprite* _backgroundSelected = nullptr;
    Scale9Sprite* _cross = nullptr;
    Scale9Sprite* _backgroundDisabled = nullptr;
    Scale9Sprite* _crossDisabled = nullptr;
    bool _selected = false;
    EventCallback _eventCallback;
};

}  // namespace engine::ui

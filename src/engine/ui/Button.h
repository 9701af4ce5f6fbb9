#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Scale9Sprite;

// A push button: a normal picture, and optionally pressed and disabled ones, with an
// optional title. While a touch holds it, it shows the pressed picture; with the pressed
// action on (or without a pressed picture) the picture and title also grow by the zoom
// scale. Not bright, it shows the disabled picture, or the normal one dimmed. Touches are
// on from the start.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // An empty name clears that picture.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(SpriteFrame* frame);
    void loadTexturePressed(SpriteFrame* frame);
    void loadTextureDisabled(SpriteFrame* frame);

    // The pressed-zoom effect: the pressed picture grows by the zoom scale while held.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // Added to the scale while pressed; 0.1 by default.
    void setZoomScale(float scale);
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;

    Scale9Sprite* getRendererNormal() const { return _normal; }
    Scale9Sprite* getRendererClicked() const { return _pressed; }
    Scale9Sprite* getRendererDisabled() const { return _disabled; }
    Label* getTitleRenderer() const { return _title; }
    // The renderer shown now.
    Scale9Sprite* getShownRenderer() const;

protected:
    Button() = default;
    ~Button() override;

    void onPressStateChanged() override;
    void onSizeChanged() override;
    Size getNaturalSize() const override;
    bool hasDisabledPictures() const override { return hasPicture(_disabled); }

private:
    bool hasPicture(const Scale9Sprite* renderer) const;

    Scale9Sprite* _normal = nullptr;  // kept by the widget's renderer list
    Scale9Sprite* _pressed = nullptr;
    Scale9Sprite* _disabled = nullptr;
    Label* _title = nullptr;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
};

}  // namespace engine::ui

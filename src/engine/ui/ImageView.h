#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

class Scale9Sprite;

// A picture as a widget: a sprite frame or an image file, stretched to the widget's size
// when one is set, as a nine-slice when scale9 is on. Touches are off unless switched on.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexture(SpriteFrame* frame);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    // The centre part in pixels of the picture from its top-left; empty: the middle third.
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const;

    Scale9Sprite* getRenderer() const { return _picture; }

protected:
    ImageView() = default;
    ~ImageView() override;

    void onSizeChanged() override;
    Size getNaturalSize() const override;

private:
    Scale9Sprite* _picture = nullptr;  // kept by the widget's renderer list
};

}  // namespace engine::ui

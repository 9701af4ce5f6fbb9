#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {
class SpriteFrame;
}

namespace engine::ui {

// A picture stretched to the node's content size. As a nine-slice (scale9 on), the corners
// keep their size, the edges stretch along one axis and the centre along both; the cap
// insets name the centre part. Off, the whole picture stretches. A node without a picture
// draws nothing. The widgets draw their pictures with it.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // A sprite frame by name from the frame cache, or else an image file.
    static Scale9Sprite* create(const std::string& name);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;

    // The content size becomes the picture's original size; nullptr clears the picture.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // The picture's own (untrimmed) size; zero without one.
    Size getOriginalSize() const;
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The centre part, in pixels of the picture from its top-left corner; an empty rect
    // takes the middle third each way.
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setBlendMode(BlendMode blend) { _blend = blend; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Scale9Sprite() = default;
    ~Scale9Sprite() override;

private:
    RefPtr<SpriteFrame> _frame;
    bool _scale9Enabled = false;
    Rect _capInsets;
    BlendMode _blend = BlendMode::Alpha;
};

}  // namespace engine::ui

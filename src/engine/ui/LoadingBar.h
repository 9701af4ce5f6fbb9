#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A progress bar: it shows the part of its picture that the percent (0 to 100) covers,
// from the left edge (direction LEFT) or from the right edge (RIGHT). The picture is cut,
// not squeezed: the texture rectangle drawn shrinks with the percent.
class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0,
                              TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexture(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // Kept within 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // The part of the content rectangle the bar fills now (node space).
    Rect getFilledRect() const;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LoadingBar() = default;
    ~LoadingBar() override;

    Size getNaturalSize() const override;

private:
    RefPtr<SpriteFrame> _frame;
    float _percent = 100;
    Direction _direction = Direction::LEFT;
};

}  // namespace engine::ui

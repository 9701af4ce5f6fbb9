#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine::ui {

// A picture of a layout node: a sprite frame by name (optionally from an atlas the loader
// adds first) or an image file on the search paths.
struct LayoutPicture {
    std::string frame;
    std::string file;
    std::string plist;

    bool isEmpty() const { return frame.empty() && file.empty(); }
};

// One node object of a layout file, checked and with every default filled in
// (docs/layout-format.md). Fields of other types keep their defaults.
struct LayoutNode {
    enum class Type {
        Node,
        Sprite,
        ImageView,
        Button,
        CheckBox,
        LoadingBar,
        Text,
        TextBMFont,
        TextField
    };

    Type type = Type::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    Vec2 anchor;               // [0.5, 0.5], for Node [0, 0]
    std::optional<Size> size;  // absent: the picture's or the text's size
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, clockwise
    int z = 0;
    bool visible = true;
    int opacity = 255;
    Color3B color = Color3B::kWhite;
    std::vector<LayoutNode> children;

    // Sprite, ImageView, LoadingBar.
    LayoutPicture image;
    bool flipX = false, flipY = false;
    bool scale9 = false;
    Rect capInsets;  // pixels of the picture; zero: thirds

    // Button.
    LayoutPicture normal, pressed, disabled;
    std::string title, titleFont;
    float titleFontSize = 20;
    Color3B titleColor = Color3B::kWhite;
    bool pressedZoom = false;
    bool enabled = true;

    // CheckBox.
    LayoutPicture background, backgroundSelected, cross, backgroundDisabled, crossDisabled;
    bool selected = false;

    // LoadingBar.
    float percent = 100;
    bool fromRight = false;  // "direction": "right"

    // Text, TextBMFont, TextField.
    std::string text, font, placeholder;
    float fontSize = 20;
    Color3B textColor = Color3B::kWhite;
    int maxLength = 0;  // characters; 0: no limit
};

// Reads the JSON of a layout file into a checked tree of node descriptions, so that a file
// that is malformed anywhere yields nothing at all.
class LayoutDescription {
public:
    // False, with one log line naming `source` and the place ("root.children[3].position:
    // expected [x, y]"), when the text is not a valid layout.
    [[nodiscard]] static bool parse(const std::string& json, const std::string& source,
                                    LayoutNode& root);
    static const char* typeName(LayoutNode::Type type);
};

}  // namespace engine::ui

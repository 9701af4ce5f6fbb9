/*
 * Builds scene nodes from layout files. createNode reads the file, createNodeFromText parses it,
 * and createNodeFromDescription passes the checked tree to build, which makes each node with its
 * type's own builder, applies the shared properties and then adds the children recursively.
 * Pictures are resolved by pictureFrame, which may first load an atlas into the shared sprite
 * frame cache. A node that cannot be created makes the entire call return null.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutDescription.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace engine::ui {
namespace {

using Type = LayoutNode::Type;

// Layout colours have no alpha; a node's transparency comes from its opacity, set in build.
Color4B opaque(const Color3B& c) {
    return Color4B(c, 255);
}

Node* buildSprite(const LayoutNode& d) {
    Sprite* sprite = Sprite::createWithSpriteFrame(LayoutLoader::pictureFrame(d.image));
    if (!sprite) {
        return nullptr;
    }
    sprite->setFlippedX(d.flipX);
    sprite->setFlippedY(d.flipY);
    // The picture gives a sprite its size; a given size holds only where the picture is
    // missing, so the node keeps its place and box.
    if (d.size && !sprite->getTexture()) {
        sprite->setContentSize(*d.size);
    }
    return sprite;
}

Node* buildButton(const LayoutNode& d) {
    Button* button = Button::create();
    if (!button) {
        return nullptr;
    }
    // An empty name means the file gave no font, and the button then keeps the one it was created
    // with.
    if (!d.titleFont.empty()) {
        button->setTitleFontName(d.titleFont);
    }
    button->setTitleFontSize(d.titleFontSize);
    button->setTitleColor(d.titleColor);
    button->setTitleText(d.title);
    button->loadTextureNormal(LayoutLoader::pictureFrame(d.normal));
    button->loadTexturePressed(LayoutLoader::pictureFrame(d.pressed));
    button->loadTextureDisabled(LayoutLoader::pictureFrame(d.disabled));
    button->setPressedActionEnabled(d.pressedZoom);
    button->setEnabled(d.enabled);
    return button;
}

Node* buildCheckBox(const LayoutNode& d) {
    CheckBox* box = CheckBox::create();
    if (!box) {
        return nullptr;
    }
    box->loadTextureBackgroundSelected(LayoutLoader::pictureFrame(d.backgroundSelected));
    box->loadTextureBackgroundDisabled(LayoutLoader::pictureFrame(d.backgroundDisabled));
    box->loadTextureFrontCrossDisabled(LayoutLoader::pictureFrame(d.crossDisabled));
    box->loadTextureFrontCross(LayoutLoader::pictureFrame(d.cross));
    box->loadTextureBackground(LayoutLoader::pictureFrame(d.background));
    box->setSelected(d.selected);
    return box;
}

Node* buildImageView(const LayoutNode& d) {
    ImageView* image = ImageView::create();
    if (!image) {
        return nullptr;
    }
    image->loadTexture(LayoutLoader::pictureFrame(d.image));
    image->setScale9Enabled(d.scale9);
    image->setCapInsets(d.capInsets);
    return image;
}

Node* buildLoadingBar(const LayoutNode& d) {
    LoadingBar* bar = LoadingBar::create();
    if (!bar) {
        return nullptr;
    }
    bar->loadTexture(LayoutLoader::pictureFrame(d.image));
    bar->setDirection(d.fromRight ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
    bar->setPercent(d.percent);
    return bar;
}

// The caller creates the object, so Text and TextBMFont share this code, and a failed create is
// caught here for both.
Node* buildText(const LayoutNode& d, Text* text) {
    if (!text) {
        return nullptr;
    }
    if (!d.font.empty()) {
        text->setFontName(d.font);
    }
    text->setFontSize(d.fontSize);
    text->setTextColor(opaque(d.textColor));
    text->setString(d.text);
    return text;
}

Node* buildTextField(const LayoutNode& d) {
    TextField* field = TextField::create();
    if (!field) {
        return nullptr;
    }
    if (!d.font.empty()) {
        field->setFontName(d.font);
    }
    field->setFontSize(d.fontSize);
    field->setTextColor(opaque(d.textColor));
    field->setPlaceHolder(d.placeholder);
    field->setMaxLength(d.maxLength);
    field->setString(d.text);
    return field;
}

// Makes the node and sets only what its type alone has. Position, scale, colour and the rest are
// left to build, so they are applied in one place for all types.
Node* buildOwn(const LayoutNode& d) {
    switch (d.type) {
        case Type::Node:
            return Node::create();
        case Type::Sprite:
            return buildSprite(d);
        case Type::ImageView:
            return buildImageView(d);
        case Type::Button:
            return buildButton(d);
        case Type::CheckBox:
            return buildCheckBox(d);
        case Type::LoadingBar:
            return buildLoadingBar(d);
        case Type::Text:
            return buildText(d, Text::create());
        case Type::TextBMFont:
            return buildText(d, TextBMFont::create());
        case Type::TextField:
            return buildTextField(d);
    }
    return nullptr;
}

// A given size: nodes and widgets take it (widgets stretch their pictures to it); sprites
// were sized by their picture, and text labels follow their text.
bool takesGivenSize(Type type) {
    return type != Type::Sprite && type != Type::Text && type != Type::TextBMFont;
}

// Builds a node together with everything below it. It recurses once per level; for trees from
// LayoutDescription::parse the depth limit there keeps this bounded.
Node* build(const LayoutNode& d) {
    Node* node = buildOwn(d);
    if (!node) {
        log("LayoutLoader: cannot create a %s node named \"%s\"",
            LayoutDescription::typeName(d.type), d.name.c_str());
        return nullptr;
    }
    node->setName(d.name);
    node->setTag(d.tag);
    // Comes after buildOwn, so a given size is applied once the pictures have been loaded.
    if (d.size && takesGivenSize(d.type)) {
        node->setContentSize(*d.size);
    }
    node->setAnchorPoint(d.anchor);
    node->setPosition(d.position);
    node->setScale(d.scale.x, d.scale.y);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    // parse has checked 0..255, so the cast keeps the value. A description filled in by hand must
    // keep to that range too, or 256 would turn into 0.
    node->setOpacity(static_cast<uint8_t>(d.opacity));
    node->setColor(d.color);
    for (const LayoutNode& childDescription : d.children) {
        Node* child = build(childDescription);
        // One failed child gives up the whole tree, so callers get a complete layout or null.
        if (!child) {
            return nullptr;  // the half-built tree goes with the pool
        }
        // The z order is handed over with the child, which is why build itself does not set it on
        // the node it returns.
        node->addChild(child, childDescription.z);
    }
    return node;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    // Looked up before reading, so that a missing file and an empty one are logged differently.
    if (files->fullPathForFilename(filename).empty()) {
        log("LayoutLoader: cannot find %s on the search paths", filename.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(filename);
    if (text.empty()) {
        log("LayoutLoader: %s is empty or unreadable", filename.c_str());
        return nullptr;
    }
    // The file name goes along as the source named in the parser's log lines.
    return createNodeFromText(text, filename);
}

Node* LayoutLoader::createNodeFromText(const std::string& json, const std::string& source) {
    LayoutNode description;
    // parse has already logged the reason, so nothing is added here.
    if (!LayoutDescription::parse(json, source, description)) {
        return nullptr;
    }
    return createNodeFromDescription(description);
}

Node* LayoutLoader::createNodeFromDescription(const LayoutNode& description) {
    Node* root = build(description);
    if (root) {
        // The root is not added to a parent here, so its z order is set directly; for the other
        // nodes addChild does it.
        root->setLocalZOrder(description.z);
    }
    return root;
}

Node* LayoutLoader::findNode(const Node* root, const std::string& name) {
    return root ? root->findDescendantByName(name) : nullptr;
}

// Returns null for an empty picture, which is what the builders pass for an image the layout
// leaves out. Otherwise the atlas comes first, because the frame looked up by name below may be
// one that it brings in.
SpriteFrame* LayoutLoader::pictureFrame(const LayoutPicture& picture) {
    if (picture.isEmpty()) {
        return nullptr;
    }
    if (!picture.plist.empty()) {
        // A broken atlas is logged by the cache; its frames then count as missing.
        (void)SpriteFrameCache::getInstance()->addSpriteFramesWithFile(picture.plist);
    }
    // A frame name wins over a file. parse refuses a picture with both keys, so this order matters
    // only for descriptions made in code.
    if (!picture.frame.empty()) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(picture.frame);
    }
    return Widget::pictureFrame(picture.file, Widget::TextureResType::LOCAL);
}

}  // namespace engine::ui

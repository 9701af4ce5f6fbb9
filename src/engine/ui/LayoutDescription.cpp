/*
 * Turns layout JSON into a checked LayoutNode tree, or into one log line and a default node. parse
 * handles the syntax, the format name and the version, then hands "root" to a Reader, which
 * descends node by node: the type first, then the members all types share, then those of the type,
 * then the children. Each read step returns false on a fault, and that false travels straight up,
 * so the Reader's error holds the first fault with its path. The caller's tree is filled only
 * after the whole walk has succeeded.
 */
#include "engine/ui/LayoutDescription.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/base/AppIdentity.h"
#include "engine/base/Log.h"

namespace engine::ui {
namespace {

using nlohmann::json;

// A file has to carry exactly this number; older and newer ones are both refused.
constexpr int kLayoutVersion = 1;
// Sane ends for what a screen holds, in design units (the screen is 960 across): beyond
// them a file is damaged, and its numbers would only overflow what is made from them.
constexpr double kMaxPlace = 100000;  // positions, anchors, insets
constexpr double kMaxSize = 16384;    // node sizes
constexpr double kMaxScale = 1000;    // scale factors, either sign
constexpr double kMaxAngle = 360000;  // degrees
constexpr double kMaxFontSize = 512;  // points
constexpr double kMaxPercent = 100;
// Trees deeper than this are not screens anyone builds; they would only exhaust the stack.
constexpr int kMaxDepth = 64;

// One row ties a type to its name in the file. readNode searches the rows by name, typeName by
// type.
struct TypeName {
    LayoutNode::Type type;
    const char* name;
};

// A type without a row here is refused by readNode as unknown and shown as "?" by typeName. A new
// type needs a row, and a case in Reader::specific if it has members of its own.
constexpr TypeName kTypeNames[] = {
    {LayoutNode::Type::Node, "Node"},           {LayoutNode::Type::Sprite, "Sprite"},
    {LayoutNode::Type::ImageView, "ImageView"}, {LayoutNode::Type::Button, "Button"},
    {LayoutNode::Type::CheckBox, "CheckBox"},   {LayoutNode::Type::LoadingBar, "LoadingBar"},
    {LayoutNode::Type::Text, "Text"},           {LayoutNode::Type::TextBMFont, "TextBMFont"},
    {LayoutNode::Type::TextField, "TextField"},
};

// Finds where a text stops being JSON: the SAX parser reports the byte of the first error.
class SyntaxErrorFinder : public nlohmann::json_sax<json> {
public:
    size_t position = 0;
    std::string token;

    // The handlers for values return true to keep the parser going, since only the place of the
    // error is wanted and the values are dropped.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Called by the parser at the syntax error. Returning false ends the parse, so position and
    // token stay those of this error.
    bool parse_error(std::size_t where, const std::string& last,
                     const nlohmann::detail::exception&) override {
        position = where;
        token = last;
        return false;
    }
};

// Walks a parsed document; the first fault ends the walk and is kept as "place: cause".
class Reader {
public:
    // Empty until the first fault; parse logs it once readNode has returned false.
    std::string error;

    // Always returns false, so a check can end with "return fail(...)" or "condition ||
    // fail(...)". A later call leaves the first message in place.
    bool fail(const std::string& place, const std::string& cause) {
        if (error.empty()) {
            error = place + ": " + cause;
        }
        return false;
    }

    bool readNode(const json& j, const std::string& place, int depth, LayoutNode& out);

private:
    // Extends the path used in messages: "root.children[3]" and "position" give
    // "root.children[3].position".
    static std::string at(const std::string& place, const char* key) { return place + "." + key; }

    // A number within ±limit.
    bool number(const json& j, const std::string& place, float& out, double limit) {
        if (!j.is_number()) {
            return fail(place, "expected a number");
        }
        const double value = j.get<double>();
        // Compared as a double, before narrowing to float. The negated form also refuses a NaN,
        // for which every comparison is false.
        if (!(std::fabs(value) <= limit)) {
            return fail(place,
                        "expected a number from -" + limitText(limit) + " to " + limitText(limit));
        }
        out = static_cast<float>(value);
        return true;
    }
    bool percentage(const json& j, const std::string& place, float& out) {
        if (!j.is_number()) {
            return fail(place, "expected a number");
        }
        const double value = j.get<double>();
        // Both ends are allowed. Unlike number, this range is not symmetric, so it has a check of
        // its own.
        if (!(value >= 0 && value <= kMaxPercent)) {
            return fail(place, "expected 0..100");
        }
        out = static_cast<float>(value);
        return true;
    }
    bool angle(const json& j, const std::string& place, float& out) {
        return number(j, place, out, kMaxAngle);
    }
    bool fontSize(const json& j, const std::string& place, float& out) {
        if (!number(j, place, out, kMaxFontSize)) {
            return false;
        }
        // number lets zero and negative values through, so they are refused here. By then out
        // already holds the bad value, which does no harm because parse drops the whole tree on
        // failure.
        return out > 0 || fail(place, "expected a size above 0");
    }

    bool integer(const json& j, const std::string& place, int& out) {
        // The test goes by how the number is written: 3 passes, while 3.0 is stored as a float and
        // is refused.
        if (!j.is_number_integer()) {
            return fail(place, "expected a whole number");
        }
        // Read wide: a number past the int range must not wrap into a plausible one.
        const int64_t value =
            j.is_number_unsigned() && j.get<uint64_t>() > INT64_MAX ? INT64_MAX : j.get<int64_t>();
        // An unsigned value above INT64_MAX was clamped to INT64_MAX, so it fails here too.
        // Without the wide read, 4294967297 could turn into 1 when narrowed to 32 bits.
        if (value < INT_MIN || value > INT_MAX) {
            return fail(place, "expected a whole number of the int range");
        }
        out = static_cast<int>(value);
        return true;
    }

    // The limits are whole numbers. Going through long prints 100000, where to_string on the
    // double would give 100000.000000.
    static std::string limitText(double limit) { return std::to_string(static_cast<long>(limit)); }

    bool boolean(const json& j, const std::string& place, bool& out) {
        if (!j.is_boolean()) {
            return fail(place, "expected true or false");
        }
        out = j.get<bool>();
        return true;
    }

    bool text(const json& j, const std::string& place, std::string& out) {
        if (!j.is_string()) {
            return fail(place, "expected a string");
        }
        out = j.get<std::string>();
        return true;
    }

    // An array of `count` numbers, each within ±limit.
    bool numbers(const json& j, const std::string& place, float* out, size_t count,
                 const char* shape, double limit) {
        // The count must match exactly, so [1, 2, 3] is no [x, y]. The shape text serves only for
        // the message.
        if (!j.is_array() || j.size() != count) {
            return fail(place, std::string("expected ") + shape);
        }
        for (size_t i = 0; i < count; ++i) {
            if (!j[i].is_number()) {
                return fail(place, std::string("expected ") + shape);
            }
            const double value = j[i].get<double>();
            if (!(std::fabs(value) <= limit)) {
                return fail(place, std::string("expected ") + shape + " with each part from -" +
                                       limitText(limit) + " to " + limitText(limit));
            }
            // Parts before a faulty one have been written by the time it is found, so callers pass
            // a local array and copy from it only on success.
            out[i] = static_cast<float>(value);
        }
        return true;
    }

    bool vec2(const json& j, const std::string& place, Vec2& out) {
        float v[2];
        if (!numbers(j, place, v, 2, "[x, y]", kMaxPlace)) {
            return false;
        }
        out = Vec2(v[0], v[1]);
        return true;
    }

    bool color(const json& j, const std::string& place, Color3B& out) {
        float v[3];
        if (!numbers(j, place, v, 3, "[r, g, b]", 255)) {
            return false;
        }
        // The limit given to numbers works for both signs, so a part of -5 gets past it and is
        // caught here, before the cast to an unsigned byte.
        for (float c : v) {
            if (c < 0 || c > 255) {
                return fail(place, "expected [r, g, b] with each part 0..255");
            }
        }
        // The cast cuts fractions off: 127.9 becomes 127.
        out = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
        return true;
    }

    bool picture(const json& j, const std::string& place, LayoutPicture& out) {
        if (!j.is_object()) {
            return fail(place, "expected a picture {\"frame\": ...} or {\"file\": ...}");
        }
        bool hasFrame = j.contains("frame"), hasFile = j.contains("file");
        // Equal flags mean both keys or neither, and either case leaves it open which picture is
        // meant.
        if (hasFrame == hasFile) {
            return fail(place, "a picture names either \"frame\" or \"file\"");
        }
        if (hasFrame && !text(j["frame"], at(place, "frame"), out.frame)) {
            return false;
        }
        if (hasFile && !text(j["file"], at(place, "file"), out.file)) {
            return false;
        }
        // Optional, and read beside a "file" as well as beside a "frame".
        if (j.contains("plist") && !text(j["plist"], at(place, "plist"), out.plist)) {
            return false;
        }
        // The keys were checked for presence only, so {"frame": ""} gets as far as this line.
        if (out.isEmpty()) {
            return fail(place, "the picture's name is empty");
        }
        return true;
    }

    // Reads a member that is present with `read`; an absent one keeps its default.
    template <typename T>
    bool field(const json& j, const std::string& place, const char* key,
               bool (Reader::*read)(const json&, const std::string&, T&), T& out) {
        // An absent key counts as success and leaves out as it was, which is how the defaults in
        // LayoutNode survive. A JSON null counts as present: it goes to the read method, so
        // "name": null fails with "expected a string".
        auto it = j.find(key);
        return it == j.end() || (this->*read)(*it, at(place, key), out);
    }

    bool common(const json& j, const std::string& place, LayoutNode& out);
    bool specific(const json& j, const std::string& place, LayoutNode& out);
    bool textFields(const json& j, const std::string& place, LayoutNode& out);
};

// Reads the members every node type may have. The checks run in the written order and stop at the
// first failure, so a node with several faults reports the earliest in this order, not the
// earliest in the file.
bool Reader::common(const json& j, const std::string& place, LayoutNode& out) {
    if (!field(j, place, "name", &Reader::text, out.name) ||
        !field(j, place, "tag", &Reader::integer, out.tag) ||
        !field(j, place, "position", &Reader::vec2, out.position) ||
        !field(j, place, "anchor", &Reader::vec2, out.anchor)) {
        return false;
    }
    // Handled without field because out.size is an optional: it stays unset when the key is
    // absent, which the loader tells apart from a given [0, 0].
    if (auto it = j.find("size"); it != j.end()) {
        float v[2];
        if (!numbers(*it, at(place, "size"), v, 2, "[w, h]", kMaxSize)) {
            return false;
        }
        // The limit in numbers allows either sign, so negative sizes have to be refused
        // separately.
        if (v[0] < 0 || v[1] < 0) {
            return fail(at(place, "size"), "expected [w, h] not below 0");
        }
        out.size = Size(v[0], v[1]);
    }
    // Two spellings are taken: 2 gives (2, 2), and [2, -1] gives (2, -1). Negative factors are
    // within the limit on purpose of the ± check, so they pass.
    if (auto it = j.find("scale"); it != j.end()) {
        float v[2];
        if (it->is_number()) {
            if (!number(*it, at(place, "scale"), v[0], kMaxScale)) {
                return false;
            }
            v[1] = v[0];
        } else if (!numbers(*it, at(place, "scale"), v, 2, "a number or [sx, sy]", kMaxScale)) {
            return false;
        }
        out.scale = Vec2(v[0], v[1]);
    }
    if (!field(j, place, "rotation", &Reader::angle, out.rotation) ||
        !field(j, place, "z", &Reader::integer, out.z) ||
        !field(j, place, "visible", &Reader::boolean, out.visible) ||
        !field(j, place, "opacity", &Reader::integer, out.opacity)) {
        return false;
    }
    // integer accepts the whole int range. The loader later casts this value to uint8_t, where 256
    // would become 0, so the range has to be settled here. An absent key leaves 255, which passes.
    if (out.opacity < 0 || out.opacity > 255) {
        return fail(at(place, "opacity"), "expected 0..255");
    }
    return field(j, place, "color", &Reader::color, out.color);
}

// Shared by Text, TextBMFont and TextField; the members only a TextField has are read by its own
// case in specific.
bool Reader::textFields(const json& j, const std::string& place, LayoutNode& out) {
    if (!field(j, place, "text", &Reader::text, out.text) ||
        !field(j, place, "font", &Reader::text, out.font) ||
        !field(j, place, "fontSize", &Reader::fontSize, out.fontSize)) {
        return false;
    }
    return field(j, place, "textColor", &Reader::color, out.textColor);
}

// Needs out.type to be set already. It looks up only the keys of that type, so a "title" on a
// Sprite is neither read nor reported.
bool Reader::specific(const json& j, const std::string& place, LayoutNode& out) {
    using Type = LayoutNode::Type;
    switch (out.type) {
        case Type::Node:
            return true;
        case Type::Sprite:
            return field(j, place, "image", &Reader::picture, out.image) &&
                   field(j, place, "flipX", &Reader::boolean, out.flipX) &&
                   field(j, place, "flipY", &Reader::boolean, out.flipY);
        case Type::ImageView:
            if (!field(j, place, "image", &Reader::picture, out.image) ||
                !field(j, place, "scale9", &Reader::boolean, out.scale9)) {
                return false;
            }
            if (auto it = j.find("capInsets"); it != j.end()) {
                float v[4];
                if (!numbers(*it, at(place, "capInsets"), v, 4, "[x, y, w, h]", kMaxPlace)) {
                    return false;
                }
                out.capInsets = Rect(v[0], v[1], v[2], v[3]);
            }
            return true;
        case Type::Button:
            if (!field(j, place, "normal", &Reader::picture, out.normal) ||
                !field(j, place, "pressed", &Reader::picture, out.pressed) ||
                !field(j, place, "disabled", &Reader::picture, out.disabled) ||
                !field(j, place, "title", &Reader::text, out.title) ||
                !field(j, place, "titleFont", &Reader::text, out.titleFont) ||
                !field(j, place, "titleFontSize", &Reader::fontSize, out.titleFontSize)) {
                return false;
            }
            return field(j, place, "titleColor", &Reader::color, out.titleColor) &&
                   field(j, place, "pressedZoom", &Reader::boolean, out.pressedZoom) &&
                   field(j, place, "enabled", &Reader::boolean, out.enabled);
        case Type::CheckBox:
            return field(j, place, "background", &Reader::picture, out.background) &&
                   field(j, place, "backgroundSelected", &Reader::picture,
                         out.backgroundSelected) &&
                   field(j, place, "cross", &Reader::picture, out.cross) &&
                   field(j, place, "backgroundDisabled", &Reader::picture,
                         out.backgroundDisabled) &&
                   field(j, place, "crossDisabled", &Reader::picture, out.crossDisabled) &&
                   field(j, place, "selected", &Reader::boolean, out.selected);
        case Type::LoadingBar:
            if (!field(j, place, "image", &Reader::picture, out.image) ||
                !field(j, place, "percent", &Reader::percentage, out.percent)) {
                return false;
            }
            if (auto it = j.find("direction"); it != j.end()) {
                std::string direction;
                if (!text(*it, at(place, "direction"), direction)) {
                    return false;
                }
                // The comparison is exact, so "Right" is refused. An absent key leaves fromRight
                // false, the same as "left".
                if (direction != "left" && direction != "right") {
                    return fail(at(place, "direction"), "expected \"left\" or \"right\"");
                }
                out.fromRight = direction == "right";
            }
            return true;
        case Type::Text:
        case Type::TextBMFont:
            return textFields(j, place, out);
        case Type::TextField:
            if (!textFields(j, place, out) ||
                !field(j, place, "placeholder", &Reader::text, out.placeholder) ||
                !field(j, place, "maxLength", &Reader::integer, out.maxLength)) {
                return false;
            }
            // Zero stands for no limit, which leaves negative numbers without a meaning.
            if (out.maxLength < 0) {
                return fail(at(place, "maxLength"), "expected 0 (no limit) or more");
            }
            return true;
    }
    return true;
}

// Fills out from one node object and calls itself for the children. On failure out may be half
// filled, so it must not be used then; parse gives it a local tree for that reason.
bool Reader::readNode(const json& j, const std::string& place, int depth, LayoutNode& out) {
    // The root is depth 0, so a node at depth 64 is still read and one at depth 65 is refused. The
    // test comes before anything else, which bounds the recursion here and in later walks over the
    // tree.
    if (depth > kMaxDepth) {
        return fail(place, "nested too deeply");
    }
    if (!j.is_object()) {
        return fail(place, "expected a node object");
    }
    auto type = j.find("type");
    if (type == j.end()) {
        return fail(place, "the node has no \"type\"");
    }
    if (!type->is_string()) {
        return fail(at(place, "type"), "expected a string");
    }
    // A reference into the parsed document, not a copy; it is valid because the document outlives
    // the walk.
    const std::string& typeName = type->get_ref<const std::string&>();
    bool known = false;
    for (const TypeName& entry : kTypeNames) {
        if (typeName == entry.name) {
            out.type = entry.type;
            known = true;
        }
    }
    if (!known) {
        return fail(at(place, "type"), "unknown node type \"" + typeName + "\"");
    }
    // The default anchor depends on the type, so it is set once the type is known, and before
    // common, which overwrites it when the file gives an "anchor".
    out.anchor = out.type == LayoutNode::Type::Node ? Vec2::kAnchorBottomLeft : Vec2::kAnchorMiddle;
    if (!common(j, place, out) || !specific(j, place, out)) {
        return false;
    }
    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array()) {
            return fail(at(place, "children"), "expected an array of node objects");
        }
        // Sized once before the loop, so no element moves while a nested call is filling it
        // through a reference.
        out.children.resize(children->size());
        for (size_t i = 0; i < children->size(); ++i) {
            std::string childPlace = place + ".children[" + std::to_string(i) + "]";
            // Each child is read in place with its index in the path, so a fault in the fourth
            // child is reported under "children[3]".
            if (!readNode((*children)[i], childPlace, depth + 1, out.children[i])) {
                return false;
            }
        }
    }
    return true;
}

// Line and column (from 1) of a byte offset.
void lineAndColumn(const std::string& text, size_t offset, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    // The second bound matters when the error is at the end of the text and the offset may lie
    // past the last byte.
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

bool LayoutDescription::parse(const std::string& text, const std::string& source,
                              LayoutNode& root) {
    // Reset first, so each failing return below leaves the caller a default node and nothing from
    // an earlier call.
    root = LayoutNode();
    // With exceptions switched off, a syntax error comes back as a discarded value.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        SyntaxErrorFinder finder;
        // The discarded value carries no position, so the text is parsed a second time, on this
        // failing path only, to find the place.
        json::sax_parse(text, &finder, nlohmann::detail::input_format_t::json, false);
        size_t line = 0, column = 0;
        // The parser reports the byte after the offending token.
        size_t offset = finder.position > 0 ? finder.position - 1 : 0;
        lineAndColumn(text, offset, line, column);
        log("LayoutLoader: %s: line %zu, column %zu: not JSON (near \"%s\")", source.c_str(), line,
            column, finder.token.c_str());
        return false;
    }
    if (!document.is_object()) {
        log("LayoutLoader: %s: top level: expected an object", source.c_str());
        return false;
    }
    // The program names its layout format; without a name any text is taken.
    const std::string& expected = AppIdentity::get().layoutFormat;
    auto format = document.find("format");
    // Even when the program sets no format name, the member has to be present and a string.
    if (format == document.end() || !format->is_string() ||
        (!expected.empty() && format->get_ref<const std::string&>() != expected)) {
        if (expected.empty()) {
            log("LayoutLoader: %s: format: expected a text naming the format", source.c_str());
        } else {
            log("LayoutLoader: %s: format: expected \"%s\"", source.c_str(), expected.c_str());
        }
        return false;
    }
    auto version = document.find("version");
    // The type is tested before the value is read, because get<int> throws on a string. A version
    // written as 1.0 is refused as well.
    if (version == document.end() || !version->is_number_integer() ||
        version->get<int>() != kLayoutVersion) {
        log("LayoutLoader: %s: version: expected %d", source.c_str(), kLayoutVersion);
        return false;
    }
    auto top = document.find("root");
    if (top == document.end()) {
        log("LayoutLoader: %s: root: missing", source.c_str());
        return false;
    }
    Reader reader;
    LayoutNode tree;
    // The walk starts with the path "root" at depth 0, so messages begin with that word.
    if (!reader.readNode(*top, "root", 0, tree)) {
        log("LayoutLoader: %s: %s", source.c_str(), reader.error.c_str());
        return false;
    }
    // The only place where the caller's node receives file content, reached after the whole tree
    // has passed.
    root = std::move(tree);
    return true;
}

const char* LayoutDescription::typeName(LayoutNode::Type type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    return "?";
}

}  // namespace engine::ui

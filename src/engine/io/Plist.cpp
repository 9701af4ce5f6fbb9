/*
 * Turns the XML text of a property list into a tree of Plist values, and reads typed values and
 * brace notation back out of strings. loadFile fetches the text and hands it to parse, which lets
 * pugixml build a document and starts the recursive readValue on the outermost value. A failure
 * travels back up as false, with an error string that already names the place; parse logs it and
 * empties the result, so callers do not see half a tree. The accessors convert on demand from the
 * field that the value's type says is filled.
 */
#include "engine/io/Plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/base/NumberCast.h"
#include "engine/io/FileUtils.h"

namespace engine {
namespace {

// Deeper nesting than this is not a property list anyone writes; it would only exhaust
// the stack.
constexpr int kMaxDepth = 64;

// The text must not be null. If it is nothing but white space, begin runs to the terminator, where
// end starts too, so the result is empty.
std::string trimmed(const char* text) {
    const char* begin = text;
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') {
        ++begin;
    }
    const char* end = begin + std::strlen(begin);
    while (end > begin &&
           (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) {
        --end;
    }
    return std::string(begin, end);
}

// The whole text is one number.
bool parseNumber(const std::string& text, bool integer, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll and strtod report a number out of range through errno and do not clear it on
    // success, so an old value has to be wiped first.
    errno = 0;
    if (integer) {
        // Base 10 stops at the x of "0x10", which then fails the end test below. The value is
        // carried on as a double, exact up to 2^53.
        long long value = std::strtoll(text.c_str(), &end, 10);
        out = static_cast<double>(value);
    } else {
        out = std::strtod(text.c_str(), &end);
    }
    // Anything left over fails: "12px" leaves end at the p. The result may have been written even
    // then, so it means nothing after false.
    return errno == 0 && end && *end == '\0';
}

std::string member(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
}

std::string where(const std::string& place) {
    return place.empty() ? "top level" : place;
}

// Reads up to `count` comma-separated numbers inside one pair of braces, starting at text[i].
// Leaves i after the closing brace.
bool parseBraced(const std::string& text, size_t& i, float* values, int count) {
    auto skipSpace = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    skipSpace();
    if (i >= text.size() || text[i] != '{') {
        return false;
    }
    ++i;
    // Exactly `count` numbers must be there: with 2, a comma has to follow the first and the
    // closing brace the second, so both "{1}" and "{1,2,3}" fail. On failure `values` may be
    // partly filled.
    for (int n = 0; n < count; ++n) {
        skipSpace();
        const char* start = text.c_str() + i;
        char* end = nullptr;
        errno = 0;
        double v = std::strtod(start, &end);
        // Beyond the float range (or not a number at all) is not a place or a size.
        if (end == start || errno != 0 || !std::isfinite(saturatingFloat(v))) {
            return false;
        }
        values[n] = static_cast<float>(v);
        i += static_cast<size_t>(end - start);
        skipSpace();
        char expected = n + 1 < count ? ',' : '}';
        if (i >= text.size() || text[i] != expected) {
            return false;
        }
        ++i;
    }
    return true;
}

bool onlySpaceFrom(const std::string& text, size_t i) {
    for (; i < text.size(); ++i) {
        if (text[i] != ' ' && text[i] != '\t') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Plist::parse(const std::string& xml, const std::string& source, Plist& out) {
    out = Plist();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        log("Plist: %s: not XML (%s at byte %lld)", source.c_str(), result.description(),
            static_cast<long long>(result.offset));
        return false;
    }
    pugi::xml_node top = doc.document_element();
    // The plist wrapper is optional: any other root element is read as the value itself. Inside
    // the wrapper, text nodes are skipped and the first element is the value.
    if (std::strcmp(top.name(), "plist") == 0) {
        top = top.first_child();
        while (top && top.type() != pugi::node_element) {
            top = top.next_sibling();
        }
        if (!top) {
            log("Plist: %s: <plist> holds no value", source.c_str());
            return false;
        }
    }
    std::string error;
    if (!readValue(top, "", 0, out, error)) {
        log("Plist: %s: %s", source.c_str(), error.c_str());
        out = Plist();
        return false;
    }
    return true;
}

bool Plist::loadFile(const std::string& filename, Plist& out) {
    FileUtils* files = FileUtils::getInstance();
    // Asking for the path first gives a file that is not found a different log line from one that
    // is found but yields no text.
    if (files->fullPathForFilename(filename).empty()) {
        log("Plist: cannot find %s on the search paths", filename.c_str());
        out = Plist();
        return false;
    }
    std::string text = files->getStringFromFile(filename);
    if (text.empty()) {
        log("Plist: %s is empty or unreadable", filename.c_str());
        out = Plist();
        return false;
    }
    return parse(text, filename, out);
}

// `out` must be a fresh Plist, because members are appended to it; on failure it may hold those
// read so far. The outermost value has depth 0, so a kMaxDepth of 64 admits 65 levels.
bool Plist::readValue(const pugi::xml_node& element, const std::string& place, int depth,
                      Plist& out, std::string& error) {
    if (depth > kMaxDepth) {
        error = where(place) + ": nested too deeply";
        return false;
    }
    const char* tag = element.name();
    if (std::strcmp(tag, "dict") == 0) {
        out._type = Type::Dict;
        for (pugi::xml_node key = element.first_child(); key; key = key.next_sibling()) {
            if (key.type() != pugi::node_element) {
                continue;
            }
            if (std::strcmp(key.name(), "key") != 0) {
                error = where(place) + ": <" + key.name() + "> where a <key> was expected";
                return false;
            }
            std::string name = key.child_value();
            pugi::xml_node value = key.next_sibling();
            // The next element is the value, whatever its tag. If key a is followed directly by
            // key b, then b is tried as the value of a and fails as an unknown element at place
            // "a".
            while (value && value.type() != pugi::node_element) {
                value = value.next_sibling();
            }
            if (!value) {
                error = member(place, name) + ": key without a value";
                return false;
            }
            Plist item;
            if (!readValue(value, member(place, name), depth + 1, item, error)) {
                return false;
            }
            // Both lists grow together, and only once the value has been read, so _keys[i] stays
            // the name of _items[i]. A repeated key is stored again.
            out._keys.push_back(std::move(name));
            out._items.push_back(std::move(item));
            // The value is used up; the loop's own next_sibling() then moves past it. Without
            // this, the value would be met again as a key.
            key = value;
        }
        return true;
    }
    if (std::strcmp(tag, "array") == 0) {
        out._type = Type::Array;
        for (pugi::xml_node value = element.first_child(); value; value = value.next_sibling()) {
            if (value.type() != pugi::node_element) {
                continue;
            }
            Plist item;
            // The index counts the items stored so far, so skipped text nodes do not shift it: the
            // third element of "frames" is "frames[2]", or "top level[2]" when the array is
            // outermost.
            std::string itemPlace = where(place) + "[" + std::to_string(out._items.size()) + "]";
            if (!readValue(value, itemPlace, depth + 1, item, error)) {
                return false;
            }
            out._items.push_back(std::move(item));
        }
        return true;
    }
    if (std::strcmp(tag, "string") == 0 || std::strcmp(tag, "date") == 0 ||
        std::strcmp(tag, "data") == 0) {
        out._type = Type::String;
        // Kept untrimmed, and data stays in its encoded form. child_value() gives "" rather than
        // null for an element without text.
        out._text = element.child_value();
        return true;
    }
    bool integer = std::strcmp(tag, "integer") == 0;
    if (integer || std::strcmp(tag, "real") == 0) {
        out._type = integer ? Type::Integer : Type::Real;
        // parseNumber wants the text to end where the number does, so a line break before the
        // closing tag would fail it.
        std::string text = trimmed(element.child_value());
        if (!parseNumber(text, integer, out._number)) {
            error = where(place) + ": <" + tag + "> \"" + text + "\" is not a number";
            return false;
        }
        return true;
    }
    if (std::strcmp(tag, "true") == 0 || std::strcmp(tag, "false") == 0) {
        out._type = Type::Boolean;
        out._boolean = tag[0] == 't';
        return true;
    }
    error = where(place) + ": unknown element <" + tag + ">";
    return false;
}

const std::string& Plist::asString() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string empty;
    return _type == Type::String ? _text : empty;
}

bool Plist::toNumber(double& out) const {
    switch (_type) {
        case Type::Integer:
        case Type::Real:
            out = _number;
            return true;
        case Type::Boolean:
            out = _boolean ? 1 : 0;
            return true;
        case Type::String: {
            // parseNumber may write its result even when it fails; the local keeps that away from
            // `out`. Strings are read as reals, so "1.5" and "1e3" count too.
            double value = 0;
            if (!parseNumber(trimmed(_text.c_str()), false, value)) {
                return false;
            }
            out = value;
            return true;
        }
        default:
            return false;
    }
}

double Plist::asDouble(double fallback) const {
    double value = fallback;
    return toNumber(value) ? value : fallback;
}

int64_t Plist::asInteger(int64_t fallback) const {
    double value = 0;
    return toNumber(value) ? saturatingCast<int64_t>(value, fallback) : fallback;
}

bool Plist::asBool(bool fallback) const {
    switch (_type) {
        case Type::Boolean:
            return _boolean;
        case Type::Integer:
        case Type::Real:
            return _number != 0;
        case Type::String:
            // An exact match without trimming: the string "1" gives the fallback here, although
            // asDouble() makes it 1.
            if (_text == "true") {
                return true;
            }
            if (_text == "false") {
                return false;
            }
            return fallback;
        default:
            return fallback;
    }
}

const Plist* Plist::get(const std::string& key) const {
    // A linear search in which the first of repeated keys wins. The pointer leads into _items, so
    // it holds only while this value is neither changed nor destroyed.
    for (size_t i = 0; i < _keys.size(); ++i) {
        if (_keys[i] == key) {
            return &_items[i];
        }
    }
    return nullptr;
}

double Plist::getDouble(const std::string& key, double fallback) const {
    const Plist* value = get(key);
    return value ? value->asDouble(fallback) : fallback;
}

std::string Plist::getString(const std::string& key, const std::string& fallback) const {
    const Plist* value = get(key);
    // Nothing is converted here: a number under this key gives the fallback, whereas getDouble()
    // does accept a string that holds a number.
    return value && value->isString() ? value->_text : fallback;
}

bool Plist::parseVec2(const std::string& text, Vec2& out) {
    // Read into a local first, so `out` keeps its old value when the text is malformed, even if
    // the trouble comes after the closing brace.
    float v[2];
    size_t i = 0;
    if (!parseBraced(text, i, v, 2) || !onlySpaceFrom(text, i)) {
        return false;
    }
    out = Vec2(v[0], v[1]);
    return true;
}

bool Plist::parseSize(const std::string& text, Size& out) {
    Vec2 v;
    if (!parseVec2(text, v)) {
        return false;
    }
    out = Size(v.x, v.y);
    return true;
}

bool Plist::parseRect(const std::string& text, Rect& out) {
    // For "{{1,2},{3,4}}", the outer brace moves i to 1, the first pair leaves it at 6 on the
    // comma, the second starts at 7 and leaves it at 12 on the outer closing brace. Only spaces
    // and tabs may follow from 13 on.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i >= text.size() || text[i] != '{') {
        return false;
    }
    ++i;
    float origin[2], size[2];
    if (!parseBraced(text, i, origin, 2)) {
        return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i >= text.size() || text[i] != ',') {
        return false;
    }
    ++i;
    if (!parseBraced(text, i, size, 2)) {
        return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    if (i >= text.size() || text[i] != '}' || !onlySpaceFrom(text, i + 1)) {
        return false;
    }
    out = Rect(origin[0], origin[1], size[0], size[1]);
    return true;
}

}  // namespace engine

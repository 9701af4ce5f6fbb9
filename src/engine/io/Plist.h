#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace pugi {
class xml_node;
}

namespace engine {

// One value of an XML property list (atlases, particle files): a dictionary, an array, a
// string, an integer, a real or a boolean. <date> and <data> are kept as strings. A value
// owns its members; lookups return nullptr for what is not there.
class Plist {
public:
    enum class Type { None, String, Integer, Real, Boolean, Array, Dict };

    // Parses the text of a property list; `source` names it in the one log line written on
    // failure (not XML, no value, a <dict> with a key and no value, a number that is not one).
    [[nodiscard]] static bool parse(const std::string& xml, const std::string& source, Plist& out);
    // Reads and parses a file found on the search paths.
    [[nodiscard]] static bool loadFile(const std::string& filename, Plist& out);

    // The brace notation of atlas strings: "{x,y}", "{w,h}" and "{{x,y},{w,h}}". A number
    // beyond the float range makes the text malformed.
    [[nodiscard]] static bool parseVec2(const std::string& text, Vec2& out);
    [[nodiscard]] static bool parseSize(const std::string& text, Size& out);
    [[nodiscard]] static bool parseRect(const std::string& text, Rect& out);

    Type getType() const { return _type; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }
    bool isString() const { return _type == Type::String; }
    // Integers and reals.
    bool isNumber() const { return _type == Type::Integer || _type == Type::Real; }
    bool isBoolean() const { return _type == Type::Boolean; }

    // The text of a string; "" for any other type.
    const std::string& asString() const;
    // Integers, reals, booleans (0/1) and strings that hold exactly one number; else fallback.
    double asDouble(double fallback = 0) const;
    // As asDouble; false (out unchanged) when this value holds no number.
    [[nodiscard]] bool toNumber(double& out) const;
    // As asDouble, truncated towards zero; beyond the 64-bit range it saturates, and NaN
    // gives the fallback.
    int64_t asInteger(int64_t fallback = 0) const;
    // Booleans, numbers (non-zero) and the strings "true"/"false"; else fallback.
    bool asBool(bool fallback = false) const;

    // A member of a dictionary, or nullptr (also when this is not a dictionary).
    const Plist* get(const std::string& key) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // Array items or dictionary values, in file order.
    const std::vector<Plist>& getItems() const { return _items; }
    // Dictionary keys, parallel to getItems(); empty for an array.
    const std::vector<std::string>& getKeys() const { return _keys; }
    size_t size() const { return _items.size(); }

private:
    // Reads one value element; on failure `error` holds "place: cause".
    static bool readValue(const pugi::xml_node& element, const std::string& place, int depth,
                          Plist& out, std::string& error);

    Type _type = Type::None;
    std::string _text;  // string, date and data values
    double _number = 0;
    bool _boolean = false;
    std::vector<std::string> _keys;  // dictionary keys, one per item
    std::vector<Plist> _items;       // array items or dictionary values
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

namespace engine::ui {

// What an input box accepts.
enum class InputMode {
    ANY,           // any text, line breaks too
    SINGLE_LINE,   // any text but line breaks
    PHONE_NUMBER,  // the digits 0 to 9
    NUMERIC,       // the digits 0 to 9
    DECIMAL,       // digits and one decimal point
};

// The text being typed into an edit box or text field: UTF-8, filtered by an input mode
// and cut at a length limit counted in characters (code points), not bytes.
class InputText {
public:
    // Appends what the mode accepts of `utf8`, up to the limit; invalid UTF-8 bytes and
    // control characters are dropped. Returns how many characters went in.
    size_t insert(const std::string& utf8);
    // Removes the last character; false when there was none.
    bool deleteBackward();
    // Replaces the whole text, filtered and cut the same way.
    void setText(const std::string& utf8);
    const std::string& getText() const { return _text; }
    // Characters (code points) in the text.
    size_t getLength() const;
    bool isEmpty() const { return _text.empty(); }

    void setInputMode(InputMode mode) { _mode = mode; }
    InputMode getInputMode() const { return _mode; }
    // Characters at most; 0 for no limit. A shorter limit cuts the text already there.
    void setMaxLength(size_t maxLength);
    size_t getMaxLength() const { return _maxLength; }

    // Code points in a UTF-8 text; invalid bytes count as one each.
    static size_t countCharacters(const std::string& utf8);

private:
    bool accepts(char32_t c) const;

    std::string _text;
    InputMode _mode = InputMode::ANY;
    size_t _maxLength = 0;
};

}  // namespace engine::ui

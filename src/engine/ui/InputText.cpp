/*
 * Edits one UTF-8 string and keeps it within an input mode and a character limit. New text goes in
 * through insert, which decodes one code point at a time and asks accepts about it; setText and
 * setMaxLength empty the string first and feed text through that same loop.
 */
#include "engine/ui/InputText.h"

#include "engine/base/Utf8.h"

namespace engine::ui {

bool InputText::accepts(char32_t c) const {
    if (c == '\n' && _mode == InputMode::ANY) {
        return true;
    }
    if (c < 0x20 || c == 0x7F) {
        return false;
    }
    switch (_mode) {
        case InputMode::ANY:
        case InputMode::SINGLE_LINE:
            return true;
        case InputMode::PHONE_NUMBER:
        case InputMode::NUMERIC:
            return c >= '0' && c <= '9';
        case InputMode::DECIMAL:
            // insert appends as it goes, so this test also sees a point added earlier in the same
            // call: "1.2.3" goes in as "1.23".
            return (c >= '0' && c <= '9') || (c == '.' && _text.find('.') == std::string::npos);
    }
    return false;
}

size_t InputText::insert(const std::string& utf8) {
    size_t added = 0;
    size_t length = getLength();
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        size_t bytes = utf8::decode(utf8, i, c);
        if (bytes == 0) {
            ++i;
            continue;
        }
        // Only accepted characters are counted, so refused ones do not use up the limit.
        if (_maxLength != 0 && length >= _maxLength) {
            break;
        }
        if (accepts(c)) {
            _text.append(utf8, i, bytes);
            ++length;
            ++added;
        }
        i += bytes;
    }
    return added;
}

bool InputText::deleteBackward() {
    if (_text.empty()) {
        return false;
    }
    size_t end = _text.size() - 1;
    // Step back over continuation bytes to the start of the last character.
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) {
        --end;
    }
    _text.erase(end);
    return true;
}

void InputText::setText(const std::string& utf8) {
    _text.clear();
    insert(utf8);
}

void InputText::setMaxLength(size_t maxLength) {
    _maxLength = maxLength;
    if (_maxLength != 0 && getLength() > _maxLength) {
        std::string old;
        // insert starts from the length of _text, so the text has to be empty here; the old
        // characters also pass the current mode again.
        old.swap(_text);
        insert(old);
    }
}

size_t InputText::getLength() const {
    return countCharacters(_text);
}

size_t InputText::countCharacters(const std::string& utf8) {
    size_t count = 0;
    for (size_t i = 0; i < utf8.size(); ++count) {
        char32_t c = 0;
        size_t bytes = utf8::decode(utf8, i, c);
        // An invalid byte still moves on by one, or the loop would never end.
        i += bytes == 0 ? 1 : bytes;
    }
    return count;
}

}  // namespace engine::ui

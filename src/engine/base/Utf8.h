#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text: decoding one code point at a time, encoding, and the conversion to and from
// UTF-16 for interfaces that speak it (the Java host). Bytes that are not valid UTF-8
// (stray continuation bytes, sequences cut short, overlong forms, surrogate code points,
// values past U+10FFFF) never pass as text.
namespace engine::utf8 {

// The replacement character that stands for what could not be read.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[i]: returns its length in bytes, or 0 when the bytes there
// are not valid UTF-8 (then one byte is to be skipped).
[[nodiscard]] size_t decode(std::string_view text, size_t i, char32_t& out);
// Appends the code point's bytes; one that is not a Unicode scalar value (a surrogate or
// past U+10FFFF) is appended as U+FFFD.
void append(std::string& out, char32_t cp);

// Every invalid byte becomes one U+FFFD; NUL characters are kept like any other.
[[nodiscard]] std::u16string toUtf16(std::string_view text);
// A surrogate without its partner becomes U+FFFD.
[[nodiscard]] std::string fromUtf16(std::u16string_view text);

}  // namespace engine::utf8

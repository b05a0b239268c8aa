#pragma once
// The one pair of converters between the records' cp1252 and the program's UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

// Every byte maps to one character; the five bytes cp1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 etc., so any byte string
// survives Utf8ToCp1252(Cp1252ToUtf8(s)) unchanged.
std::string Cp1252ToUtf8(std::string_view cp1252);

// One byte per character. Characters cp1252 cannot hold, and bytes that are not
// valid UTF-8, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

// True when every byte belongs to a well-formed UTF-8 character.
bool GyldigUtf8(std::string_view s);

// Number of characters in a UTF-8 text (an invalid byte counts as one).
std::size_t Utf8Length(std::string_view utf8);

// The first n characters of a UTF-8 text, never splitting a character.
std::string_view Utf8Cut(std::string_view utf8, std::size_t n);

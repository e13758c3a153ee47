// Text as a file saved in UTF-16 holds it: the mark, then each code unit in
// the chosen byte order.
#pragma once

#include <string>

inline std::string Utf16Bytes(const std::wstring& text, bool little) {
    std::string bytes = little ? std::string("\xFF\xFE", 2) : std::string("\xFE\xFF", 2);
    for (wchar_t c : text) {
        const char lo = static_cast<char>(c & 0xFF);
        const char hi = static_cast<char>((c >> 8) & 0xFF);
        bytes += little ? lo : hi;
        bytes += little ? hi : lo;
    }
    return bytes;
}

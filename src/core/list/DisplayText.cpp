/*
 * Cuts text to a display limit with a trailing ellipsis, and upper-cases ASCII letters either in
 * place or into a copy that goes through the in-place form.
 */
#include "core/list/DisplayText.h"

std::wstring DisplayCut(std::wstring_view text, size_t limit) {
    if (text.size() <= limit) return std::wstring(text);
    size_t keep = limit;
    // A high surrogate at the cut would leave half a character.
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
    std::wstring cut(text.substr(0, keep));
    // U+2026 is one character, so a cut text is at most limit + 1 characters: with limit 3 and a
    // pair ending at the third unit, two units plus the ellipsis remain.
    cut += L'\x2026';
    return cut;
}

std::wstring UpperAscii(std::wstring_view text) {
    std::wstring upper(text);
    UpperAsciiInPlace(upper);
    return upper;
}

void UpperAsciiInPlace(std::wstring& text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
}

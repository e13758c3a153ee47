/*
 * Sorts a list file's bytes into one encoding by its mark and content checks, then turns any
 * accepted encoding into UTF-8 for the parser. A UTF-16 mark leads to a count of characters no
 * list holds. Otherwise NUL and control bytes rule text out first; UTF-8 is then tried strictly,
 * then line by line, and the ANSI code page comes last. ListBytesAsUtf8 takes the encoding found
 * for the same bytes, since it reads UTF-16 past a two-byte mark it assumes is there.
 */
#include "core/list/ListEncoding.h"

#include <windows.h>

#include "core/list/Utf8.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// A control character no list's text holds.
bool IsStrayControl(unsigned c) {
    // Tab, line ends, form feed and 0x1A are allowed; DEL counts as stray.
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) || c == 0x7F;
}

// More than 1 % is too many: 3 controls in 300 bytes pass (300 > 300 is false), 4 do not.
bool TooManyControls(size_t controls, size_t total) { return controls * 100 > total; }

// The ANSI code page's text; false when a byte is undefined in it.
bool FromAnsi(std::string_view bytes, std::wstring& text) {
    text.clear();
    if (bytes.empty()) return true;
    const int size = static_cast<int>(bytes.size());
    // The first call only measures. MB_ERR_INVALID_CHARS makes either call fail on a byte the code
    // page leaves undefined.
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0) return false;
    text.resize(static_cast<size_t>(length));
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, text.data(), length) == length;
}

bool HasHighByte(std::string_view line) {
    for (char c : line) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

// Broken sequences on at most one line in five of those that are not ASCII.
bool MostlyUtf8(std::string_view bytes) {
    size_t good = 0;
    size_t broken = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        // Lines split at LF only; a leftover CR is ASCII and does not change the verdict.
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        if (HasHighByte(line)) ++(IsValidUtf8(line) ? good : broken);
        start = end + 1;
    }
    // With 2 broken lines and 8 good ones, 8 >= 8 gives UTF-8; with 7 good ones it does not.
    return broken <= 1 || good >= broken * 4;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-16 has no structure to break: what no list holds is counted instead,
// unpaired surrogates and the private use area besides the controls.
ListEncoding Utf16Encoding(std::string_view bytes, bool little) {
    size_t stray = 0;
    // The two mark bytes are skipped; an odd last byte is dropped by TextOfUtf16.
    const std::wstring text = TextOfUtf16(bytes.substr(2), little);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == 0) return ListEncoding::NotText;
        // A well-formed pair counts as one character here but as two in text.size() for the ratio.
        if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (IsStrayControl(c) || IsHighSurrogate(c) || IsLowSurrogate(c) || (c >= 0xE000 && c <= 0xF8FF)) ++stray;
    }
    if (TooManyControls(stray, text.size())) return ListEncoding::NotText;
    return little ? ListEncoding::Utf16Le : ListEncoding::Utf16Be;
}

}  // namespace

ListEncoding DetectListEncoding(std::string_view bytes) {
    // The marks are checked before the byte scan, whose NUL check would turn away most UTF-16
    // text.
    if (StartsWith(bytes, "\xFF\xFE")) return Utf16Encoding(bytes, true);
    if (StartsWith(bytes, "\xFE\xFF")) return Utf16Encoding(bytes, false);
    const bool marked = StartsWith(bytes, kUtf8Mark);
    // The mark is removed so that the control ratio and the UTF-8 checks see only content.
    if (marked) bytes.remove_prefix(kUtf8Mark.size());
    size_t controls = 0;
    for (char c : bytes) {
        const unsigned u = static_cast<unsigned char>(c);
        if (u == 0) return ListEncoding::NotText;
        if (IsStrayControl(u)) ++controls;
    }
    if (TooManyControls(controls, bytes.size())) return ListEncoding::NotText;
    if (IsValidUtf8(bytes) || MostlyUtf8(bytes)) return ListEncoding::Utf8;
    std::wstring text;
    // Bytes with a UTF-8 mark that fail both UTF-8 tests are never read as ANSI.
    if (!marked && FromAnsi(bytes, text)) return ListEncoding::Ansi;
    return ListEncoding::NotText;
}

std::string_view ListBytesAsUtf8(std::string_view bytes, ListEncoding encoding, std::string& converted) {
    converted.clear();
    std::wstring text;
    switch (encoding) {
        // UTF-8 bytes are passed through as they are, mark included, and nothing is written to
        // converted.
        case ListEncoding::Utf8: return bytes;
        case ListEncoding::Utf16Le: text = TextOfUtf16(bytes.substr(2), true); break;
        case ListEncoding::Utf16Be: text = TextOfUtf16(bytes.substr(2), false); break;
        case ListEncoding::Ansi: FromAnsi(bytes, text); break;
        case ListEncoding::NotText: return converted;
    }
    AppendUtf8(converted, text);
    return converted;
}

std::wstring TextOfUtf16(std::string_view bytes, bool little) {
    std::wstring text;
    text.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        // Bytes 41 00 read little-endian and bytes 00 41 read big-endian both give U+0041.
        text += static_cast<wchar_t>(little ? (a | (b << 8)) : ((a << 8) | b));
    }
    return text;
}

std::wstring TextOfAnsi(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // Without the error flag, an undefined byte becomes the code page's default character instead
    // of failing; a length of zero or less yields empty text.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), length);
    return text;
}

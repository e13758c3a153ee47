/*
 * Converts between UTF-8 bytes and UTF-16 text, and checks UTF-8 for well-formedness. AppendUtf8
 * reads UTF-16 units, joins surrogate pairs and writes each code point through PutCodePoint.
 * AppendFromUtf8 reads a lead byte, narrows the allowed range of the second byte, collects the
 * continuation bytes and emits one unit or a surrogate pair through AppendUtf16. ToUtf8 and
 * FromUtf8 only wrap the Append forms with a fresh string. IsValidUtf8 uses the same lead-byte
 * table but rejects instead of replacing.
 */
#include "core/list/Utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes the code point at `out` and returns the end of what it wrote.
char* PutCodePoint(char* out, char32_t c) {
    // Example: U+00E9 takes the two-byte branch and gives 0xC3 0xA9, while U+1F600 takes four
    // bytes starting with 0xF0.
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void AppendUtf16(std::wstring& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        // Example: U+1F600 minus 0x10000 is 0xF600. Its top ten bits 0x3D give 0xD83D and its low
        // ten bits 0x200 give 0xDE00.
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    AppendUtf8(out, text);
    return out;
}

void AppendUtf8(std::string& out, std::wstring_view text) {
    // Room for the longest encoding first (three bytes a UTF-16 unit; a pair
    // takes four for two), written through a pointer and cut back after:
    // a save of a long list is mostly this loop.
    const size_t start = out.size();
    out.resize(start + text.size() * 3);
    char* const begin = &out[0] + start;
    char* at = begin;
    for (size_t i = 0; i < text.size(); ++i) {
        // Casting through char16_t keeps the unit within 0..0xFFFF, even where wchar_t is signed
        // or wider.
        char32_t c = static_cast<char16_t>(text[i]);
        if (c < 0x80) {
            *at++ = static_cast<char>(c);
            continue;
        }
        // A high surrogate is joined with a following low one. At the end of the text, or before
        // any other unit, it becomes U+FFFD and the next unit is read on its own.
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 < text.size()) {
                const char32_t low = static_cast<char16_t>(text[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    at = PutCodePoint(at, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                    ++i;
                    continue;
                }
            }
            c = kReplacement;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = kReplacement;
        }
        at = PutCodePoint(at, c);
    }
    // Trims the reserved room back to the bytes actually written, which keeps what the caller had
    // before start.
    out.resize(start + static_cast<size_t>(at - begin));
}

// Decodes with one U+FFFD per maximal ill-formed subsequence, the same
// rule the Unicode standard recommends and Windows follows.
std::wstring FromUtf8(std::string_view bytes) {
    std::wstring out;
    AppendFromUtf8(out, bytes);
    return out;
}

void AppendFromUtf8(std::wstring& out, std::string_view bytes) {
    // Each byte yields at most one UTF-16 unit (four bytes give two), so the byte count is enough
    // room.
    out.reserve(out.size() + bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const unsigned char b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            out += static_cast<wchar_t>(b0);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        // Narrowing only the second byte's range rules out overlong forms, surrogates and values
        // above U+10FFFF. Later bytes only need to be continuation bytes.
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2; c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3; c = b0 & 0x0F;
            if (b0 == 0xE0) low = 0xA0;   // overlong
            if (b0 == 0xED) high = 0x9F;  // surrogates
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4; c = b0 & 0x07;
            if (b0 == 0xF0) low = 0x90;   // overlong
            if (b0 == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            // Bytes 0x80..0xC1 and 0xF5..0xFF never start a sequence, so each one becomes its own
            // U+FFFD.
            out += static_cast<wchar_t>(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) { complete = false; break; }
            const unsigned char b = static_cast<unsigned char>(bytes[j]);
            const bool ok = (k == 1) ? (b >= low && b <= high) : IsContinuation(b);
            if (!ok) { complete = false; break; }
            c = (c << 6) | (b & 0x3F);
        }
        if (complete) {
            AppendUtf16(out, c);
        } else {
            out += static_cast<wchar_t>(kReplacement);
        }
        // On an incomplete sequence, j stops at the offending byte, which is then read again as a
        // new start. Example: E2 82 41 gives one U+FFFD and then 'A'.
        i = j;
    }
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            c = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut short by the end of the input makes the whole input invalid.
        if (i + length > bytes.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if (!IsContinuation(next)) return false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF))) return false;
        if (c >= 0xD800 && c <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

/*
 * Formats the log's lines: a fixed-width local time, then the text on one line in UTF-8. Also
 * decides when the log starts a new generation, formats codes, and scans a log for a run that
 * started but wrote no end line.
 */
#include "platform/LogLine.h"

#include <windows.h>

#include <cstdio>

namespace {

std::string Utf8Of(std::wstring_view text) {
    // Three UTF-8 bytes per UTF-16 unit is always enough, since a surrogate pair of two units
    // needs only four bytes; a failed conversion gives an empty string.
    std::string utf8(text.size() * 3, '\0');
    const int length = text.empty() ? 0
                                    : WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                          utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<size_t>(length > 0 ? length : 0));
    return utf8;
}

}  // namespace

std::string LogLine(const LogTime& at, std::wstring_view text) {
    char stamp[40];
    // The stamp is always 25 characters, such as "2026-12-13 20:15:07.042  ", which
    // LastRunUnfinished relies on.
    std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d %02d:%02d:%02d.%03d  ", at.year, at.month, at.day, at.hour,
                  at.minute, at.second, at.millisecond);
    std::wstring oneLine(text);
    for (wchar_t& c : oneLine) {
        if (c == L'\r' || c == L'\n') c = L' ';
    }
    return stamp + Utf8Of(oneLine) + "\n";
}

// An empty log never starts a new generation, even for a line larger than the limit. With size
// 1,048,000 and adding 600, the total of 1,048,600 exceeds 1,048,576, so the result is true.
bool LogNeedsNewGeneration(uint64_t size, uint64_t adding) { return size > 0 && size + adding > kLogLimitBytes; }

std::wstring LogCode(uint32_t code) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08X", static_cast<unsigned>(code));
    return text;
}

bool LastRunUnfinished(std::string_view log) {
    // The text of each line follows its 23-character time and two spaces.
    constexpr size_t kTextAt = 25;
    const std::string start = Utf8Of(kLogStartMark);
    const std::string end = Utf8Of(kLogEndText);
    bool started = false;
    size_t at = 0;
    while (at < log.size()) {
        // The start mark may appear anywhere in a line's text, but the end text must begin it. The
        // last such line decides, and lines of 25 characters or fewer are skipped.
        size_t next = log.find('\n', at);
        if (next == std::string_view::npos) next = log.size();
        const std::string_view line = log.substr(at, next - at);
        if (line.size() > kTextAt) {
            const std::string_view text = line.substr(kTextAt);
            if (text.find(start) != std::string_view::npos) started = true;
            if (text.substr(0, end.size()) == end) started = false;
        }
        at = next + 1;
    }
    return started;
}

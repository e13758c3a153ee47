#include "platform/LogLine.h"

#include <windows.h>

#include <cstdio>

std::string LogLine(const LogTime& at, std::wstring_view text) {
    char stamp[40];
    std::snprintf(stamp, sizeof(stamp), "%04d-%02d-%02d %02d:%02d:%02d.%03d  ", at.year, at.month, at.day, at.hour,
                  at.minute, at.second, at.millisecond);
    std::wstring oneLine(text);
    for (wchar_t& c : oneLine) {
        if (c == L'\r' || c == L'\n') c = L' ';
    }
    std::string utf8(static_cast<size_t>(oneLine.size()) * 3, '\0');
    const int length = oneLine.empty() ? 0
                                       : WideCharToMultiByte(CP_UTF8, 0, oneLine.data(), static_cast<int>(oneLine.size()),
                                                             utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<size_t>(length > 0 ? length : 0));
    return stamp + utf8 + "\n";
}

bool LogNeedsNewGeneration(uint64_t size, uint64_t adding) { return size > 0 && size + adding > kLogLimitBytes; }

std::wstring LogCode(uint32_t code) {
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08X", static_cast<unsigned>(code));
    return text;
}

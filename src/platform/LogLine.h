// The lines of velmaro.log: what happened at an event, with the local date
// and time, one line each, UTF-8. A line never names a donor or an amount:
// callers give counts, file names, codes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LogTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "2026-12-13 20:15:07.042  text\n"; line breaks inside the text become spaces.
std::string LogLine(const LogTime& at, std::wstring_view text);

// The size at which the log starts again, its previous content kept as
// velmaro.log.1: the two together stay under 2 MiB, each under 1 MiB.
constexpr uint64_t kLogLimitBytes = 1024 * 1024;
// Whether `adding` more bytes would take a log of `size` past the limit.
bool LogNeedsNewGeneration(uint64_t size, uint64_t adding);

// What a run writes first and last: its start line holds kLogStartMark
// ("Velmaro 2.1.3 启动 · 文件夹 …"), its end line is kLogEndText (an exit
// first says why).
constexpr wchar_t kLogStartMark[] = L" 启动 · 文件夹 ";
constexpr wchar_t kLogEndText[] = L"程序结束";
// Whether the last run in `log` (its end is enough) started and never wrote
// its end line: it crashed, was killed, or the machine lost power.
bool LastRunUnfinished(std::string_view log);

// An HRESULT or Windows error as the log shows it: "0x887A0005".
std::wstring LogCode(uint32_t code);

// Amounts are free text ("1000", "1,000.00", "5万", "100美元") and are never
// parsed into numbers. These helpers settle trimming, the stored form of an
// amount and its displayed digit grouping.
#pragma once

#include <string>
#include <string_view>

// Removes space, TAB, CR, LF and U+FEFF from both ends, nothing else
// (an ideographic space U+3000 is kept).
std::wstring TrimText(std::wstring_view text);
// The same, as a view into `text`.
std::wstring_view TrimView(std::wstring_view text);

// A name as stored: every control character (U+0000 to U+001F: TAB, line
// breaks, NUL, ...) turned into a space, then trimmed. A TAB shows as a box
// in the table and the caption, and a NUL would end up inside the file.
std::wstring StoredText(std::wstring_view text);

// The stored form of an amount: trimmed, TABs inside turned into spaces,
// trailing decimal zeros dropped and the unit appended when the text ends in
// a number. Empty means "no amount".
std::wstring NormalizeAmount(std::wstring_view text, std::wstring_view unit);

// The shown form: only the grouping of a well-formed integer part changes.
std::wstring FormatAmountForDisplay(std::wstring_view amount, bool thousandsSeparator);

// True when the text, trimmed, is one amount and nothing else: an optional
// currency sign, a number (digits with groups of three after "," or "，" and
// decimals, or Chinese numerals such as 三千 or 壹万), and an optional unit
// (元, 万, 万元, 美元, $, ¥, ...). "2,500", "1000 元", "5万", "$300", "三千元"
// are; "Test,50", "三,1000" and "张三" are not.
bool IsWholeAmount(std::wstring_view text);

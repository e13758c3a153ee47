#include "core/list/AmountText.h"


namespace {

bool IsTrimmed(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == 0xFEFF;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsGroupSeparator(wchar_t c) { return c == L',' || c == 0xFF0C; }

bool IsNumberCharacter(wchar_t c) { return IsDigit(c) || c == L'.' || IsGroupSeparator(c); }

}  // namespace

std::wstring_view TrimView(std::wstring_view text) {
    size_t first = 0;
    while (first < text.size() && IsTrimmed(text[first])) ++first;
    size_t last = text.size();
    while (last > first && IsTrimmed(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::wstring TrimText(std::wstring_view text) { return std::wstring(TrimView(text)); }

std::wstring StoredText(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) {
        if (c < 0x20) c = L' ';  // TAB, line breaks, NUL and every other control character
    }
    return TrimText(out);
}

namespace {

// Steps 1 to 4 of the stored form: the number's decimal clean-up.
std::wstring CleanNumber(const std::wstring& t) {
    size_t numberEnd = 0;
    while (numberEnd < t.size() && IsNumberCharacter(t[numberEnd])) ++numberEnd;
    std::wstring number = t.substr(0, numberEnd);

    const size_t point = number.find(L'.');
    if (point != std::wstring::npos) {
        bool onlyZerosAfter = true;
        for (size_t i = point + 1; i < number.size(); ++i) {
            if (number[i] != L'0') { onlyZerosAfter = false; break; }
        }
        if (onlyZerosAfter) {
            number.erase(point);
        } else {
            while (!number.empty() && number.back() == L'0') number.pop_back();
        }
    }
    return TrimText(number + t.substr(numberEnd));
}

}  // namespace

namespace {

// Whether the text is already clean: trimmed, no control character, and a
// leading number without a decimal point, which the clean-up leaves as it is.
// Amounts read from a file the program wrote always are.
bool AlreadyClean(std::wstring_view t) {
    if (t.empty() || IsTrimmed(t.front()) || IsTrimmed(t.back())) return false;
    size_t i = 0;
    while (i < t.size() && IsNumberCharacter(t[i])) {
        if (t[i] == L'.') return false;
        ++i;
    }
    for (wchar_t c : t) {
        if (c < 0x20) return false;
    }
    return true;
}

}  // namespace

std::wstring NormalizeAmount(std::wstring_view input, std::wstring_view unit) {
    if (AlreadyClean(input)) {
        std::wstring result(input);
        if (IsDigit(result.back()) || result.back() == L'.') result += unit;
        return result;
    }
    // Dropping a lone "." may uncover a space and another number (". .5");
    // cleaning until nothing changes makes a stored amount read back as
    // itself, trimmed. Each round that changes the text shortens it.
    std::wstring result = StoredText(input);
    for (std::wstring next = CleanNumber(result); next != result; next = CleanNumber(result)) result = next;
    if (!result.empty() && (IsDigit(result.back()) || result.back() == L'.')) result += unit;
    return result;
}


std::wstring FormatAmountForDisplay(std::wstring_view amount, bool thousandsSeparator) {
    const std::wstring unchanged(amount);
    if (amount.empty()) return unchanged;
    const size_t signLength = (amount[0] == L'+' || amount[0] == L'-') ? 1 : 0;
    if (signLength == amount.size()) return unchanged;

    std::wstring digits;
    size_t groupDigits = 0;
    bool separatorSeen = false;
    size_t i = signLength;
    for (; i < amount.size(); ++i) {
        const wchar_t c = amount[i];
        if (IsDigit(c)) {
            digits += c;
            ++groupDigits;
        } else if (IsGroupSeparator(c)) {
            if (groupDigits == 0) return unchanged;
            if (!separatorSeen && groupDigits > 3) return unchanged;
            if (separatorSeen && groupDigits != 3) return unchanged;
            separatorSeen = true;
            groupDigits = 0;
        } else {
            break;
        }
    }
    if (digits.empty()) return unchanged;
    if (separatorSeen && groupDigits != 3) return unchanged;

    if (i < amount.size() && amount[i] == L'.') {
        size_t j = i + 1;
        if (j >= amount.size() || !IsDigit(amount[j])) return unchanged;
        while (j < amount.size() && IsDigit(amount[j])) ++j;
        if (j < amount.size() && (amount[j] == L',' || amount[j] == L'.' || amount[j] == 0xFF0C)) {
            return unchanged;
        }
    }

    std::wstring result(amount.substr(0, signLength));
    result.reserve(amount.size() + digits.size() / 3);
    for (size_t k = 0; k < digits.size(); ++k) {
        const size_t following = digits.size() - k - 1;
        if (thousandsSeparator && k > 0 && (following + 1) % 3 == 0) result += L',';
        result += digits[k];
    }
    result.append(amount.substr(i));
    return result;
}

namespace {

bool IsChineseNumeral(wchar_t c) {
    static constexpr std::wstring_view kNumerals = L"〇零一二两三四五六七八九十百千万亿壹贰叁肆伍陆柒捌玖拾佰仟萬億";
    return kNumerals.find(c) != std::wstring_view::npos;
}

bool IsCurrencySign(wchar_t c) { return c == L'$' || c == 0xA5 || c == 0xFFE5 || c == 0x20AC || c == 0xA3; }

// Units an amount may end in, longer ones first so that 万元 is not read as 万.
constexpr std::wstring_view kAmountUnits[] = {
    L"人民币", L"万元", L"亿元", L"千元", L"百万", L"千万", L"美元", L"欧元", L"英镑", L"日元", L"港元", L"港币",
    L"元整", L"RMB", L"USD", L"CNY", L"EUR", L"HKD", L"元", L"万", L"亿", L"千", L"块", L"圆", L"$", L"¥", L"￥", L"€",
};

// The length of a number at the start of `t` (0: none): digits with groups of
// three and decimals, or a run of Chinese numerals.
size_t NumberLength(std::wstring_view t) {
    size_t i = 0;
    if (i < t.size() && IsChineseNumeral(t[i])) {
        while (i < t.size() && IsChineseNumeral(t[i])) ++i;
        return i;
    }
    while (i < t.size() && IsDigit(t[i])) ++i;
    // No amount starts with a 0 followed by digits: "00" after "1," is a digit group.
    if (i == 0 || (i > 1 && t[0] == L'0')) return 0;
    while (i + 3 < t.size() + 0 && IsGroupSeparator(t[i]) && IsDigit(t[i + 1]) && IsDigit(t[i + 2]) &&
           IsDigit(t[i + 3]) && (i + 4 == t.size() || !IsDigit(t[i + 4]))) {
        i += 4;
    }
    if (i + 1 < t.size() && t[i] == L'.' && IsDigit(t[i + 1])) {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i;
    }
    return i;
}

}  // namespace

bool IsWholeAmount(std::wstring_view text) {
    std::wstring_view t = TrimView(text);
    if (!t.empty() && IsCurrencySign(t[0])) {
        t.remove_prefix(1);
        while (!t.empty() && t[0] == L' ') t.remove_prefix(1);
    }
    const size_t number = NumberLength(t);
    if (number == 0) return false;
    t.remove_prefix(number);
    while (!t.empty() && t[0] == L' ') t.remove_prefix(1);
    if (t.empty()) return true;
    for (std::wstring_view unit : kAmountUnits) {
        if (t == unit) return true;
    }
    return false;
}

/*
 * Checks how a typed amount is stored and shown. NormalizeAmount trims it, drops zero fractions
 * and appends the unit only after a trailing number. FormatAmountForDisplay regroups well-formed
 * digits with ASCII commas or removes the groups, and leaves anything malformed as stored. A table
 * of typed, stored and shown texts drives the first test. The rest pin down trimming, units, signs
 * and malformed groups, and that grouping changes only what is shown.
 */
#include <gtest/gtest.h>

#include "core/list/AmountText.h"
#include "core/settings/AppSettings.h"

namespace {

// One row gives the typed input, its stored form, and how that form shows with grouping on and
// with grouping off.
struct AmountExample {
    const wchar_t* typed;
    const wchar_t* stored;
    const wchar_t* shownGrouped;
    const wchar_t* shownPlain;
};

// Typed commas are kept in storage and only the zero fraction goes, as "1,000.00" becoming
// "1,000元". "12,34" and "1234,567" are not valid groups, so they show as stored. A leading ￥ also
// keeps the digits ungrouped.
const AmountExample kExamples[] = {
    {L"1000", L"1000元", L"1,000元", L"1000元"},
    {L"1,000.00", L"1,000元", L"1,000元", L"1000元"},
    {L"1，000", L"1，000元", L"1,000元", L"1000元"},
    {L"1234567.50", L"1234567.5元", L"1,234,567.5元", L"1234567.5元"},
    {L"100.", L"100元", L"100元", L"100元"},
    {L"0.00", L"0元", L"0元", L"0元"},
    {L"1000元", L"1000元", L"1,000元", L"1000元"},
    {L"5万", L"5万", L"5万", L"5万"},
    {L"1.5万元", L"1.5万元", L"1.5万元", L"1.5万元"},
    {L"-2500", L"-2500元", L"-2,500元", L"-2500元"},
    {L"￥3000", L"￥3000元", L"￥3000元", L"￥3000元"},
    {L"12,34", L"12,34元", L"12,34元", L"12,34元"},
    {L"1234,567", L"1234,567元", L"1234,567元", L"1234,567元"},
    {L"匿名", L"匿名", L"匿名", L"匿名"},
};

TEST(AmountText, EveryExampleIsStoredAndShownAsTheTableSays) {
    for (const AmountExample& e : kExamples) {
        // The pointer difference names the index of the failing row.
        SCOPED_TRACE(testing::Message() << "typed index " << (&e - kExamples));
        const std::wstring stored = NormalizeAmount(e.typed, L"元");
        EXPECT_EQ(stored, e.stored);
        EXPECT_EQ(FormatAmountForDisplay(stored, true), e.shownGrouped);
        EXPECT_EQ(FormatAmountForDisplay(stored, false), e.shownPlain);
    }
}

TEST(AmountText, TrimRemovesOnlyTheFiveWhiteSpaceCharacters) {
    // Only space, tab, CR, LF and U+FEFF are trimmed. The ideographic space U+3000 and inner
    // spaces stay.
    EXPECT_EQ(TrimText(L" \t\r\n\uFEFF张三\uFEFF\n\r\t "), L"张三");
    EXPECT_EQ(TrimText(L"\u3000张三\u3000"), L"\u3000张三\u3000");
    EXPECT_EQ(TrimText(L"  a b  "), L"a b");
    EXPECT_EQ(TrimText(L" \t\uFEFF "), L"");
    EXPECT_EQ(TrimText(L""), L"");
}

TEST(AmountText, DecimalZerosAndPointsAreCleanedBeforeTheUnit) {
    // "10.10" loses its trailing zero and becomes "10.1元". A fraction of only zeros goes together
    // with its point, so "1000.000" becomes "1000元". In "1.2.30" only the trailing zero goes,
    // giving "1.2.3元".
    EXPECT_EQ(NormalizeAmount(L"10.10", L"元"), L"10.1元");
    EXPECT_EQ(NormalizeAmount(L".5", L"元"), L".5元");
    EXPECT_EQ(NormalizeAmount(L"100.", L"元"), L"100元");
    EXPECT_EQ(NormalizeAmount(L"  250  ", L"元"), L"250元");
    // Only the first point counts; zeros before it stay.
    EXPECT_EQ(NormalizeAmount(L"1000.000", L"元"), L"1000元");
    EXPECT_EQ(NormalizeAmount(L"1.2.30", L"元"), L"1.2.3元");
}

TEST(AmountText, UnitIsAddedOnlyWhenTheTextEndsInANumber) {
    EXPECT_EQ(NormalizeAmount(L"100美元", L"元"), L"100美元");
    EXPECT_EQ(NormalizeAmount(L"100 USD", L"元"), L"100 USD");
    // "元100" ends in a digit, so it gets the unit again. An empty unit appends nothing.
    EXPECT_EQ(NormalizeAmount(L"元100", L"元"), L"元100元");
    EXPECT_EQ(NormalizeAmount(L"1000", L""), L"1000");
    EXPECT_EQ(NormalizeAmount(L"1000", L"美元"), L"1000美元");
}

TEST(AmountText, EmptyOrBlankAmountsNormaliseToNothing) {
    EXPECT_EQ(NormalizeAmount(L"", L"元"), L"");
    EXPECT_EQ(NormalizeAmount(L" \t ", L"元"), L"");
    // A lone point is cut away entirely, leaving no amount.
    EXPECT_EQ(NormalizeAmount(L".", L"元"), L"");
}

TEST(AmountText, SignsAndCurrencySymbolsSurviveBothFunctions) {
    EXPECT_EQ(FormatAmountForDisplay(L"+1234元", true), L"+1,234元");
    // A lone sign and an empty text come back unchanged, and a leading $ keeps the digits
    // ungrouped.
    EXPECT_EQ(FormatAmountForDisplay(L"-", true), L"-");
    EXPECT_EQ(FormatAmountForDisplay(L"$1000", true), L"$1000");
    EXPECT_EQ(FormatAmountForDisplay(L"", true), L"");
}

TEST(AmountText, MalformedGroupsAndFractionsAreShownAsStored) {
    // A leading comma, a double comma, a short last group, a trailing point, a second point and a
    // comma after the point each make the text show exactly as stored.
    EXPECT_EQ(FormatAmountForDisplay(L",100元", true), L",100元");
    EXPECT_EQ(FormatAmountForDisplay(L"1,,000元", true), L"1,,000元");
    EXPECT_EQ(FormatAmountForDisplay(L"1,000,00元", false), L"1,000,00元");
    EXPECT_EQ(FormatAmountForDisplay(L"1000.元", true), L"1000.元");
    EXPECT_EQ(FormatAmountForDisplay(L"1000.5.5元", true), L"1000.5.5元");
    EXPECT_EQ(FormatAmountForDisplay(L"1000.5,5元", true), L"1000.5,5元");
    // Well-formed groups of either comma are rebuilt with ASCII commas.
    EXPECT_EQ(FormatAmountForDisplay(L"1，234，567.25元", true), L"1,234,567.25元");
    EXPECT_EQ(FormatAmountForDisplay(L"1，234，567.25元", false), L"1234567.25元");
    EXPECT_EQ(FormatAmountForDisplay(L"123456789", true), L"123,456,789");
}

TEST(AmountText, TheSettingsDriveTheUnitAndTheGrouping) {
    AppSettings settings;
    settings.amountUnit = L"美元";
    settings.thousandsSeparator = true;
    // The unit comes from settings.amountUnit when the amount is stored, and thousandsSeparator is
    // read only when it is shown.
    const std::wstring stored = NormalizeAmount(L"2000", settings.amountUnit);
    EXPECT_EQ(stored, L"2000美元");
    EXPECT_EQ(FormatAmountForDisplay(stored, settings.thousandsSeparator), L"2,000美元");
    // Switching the setting changes only what is shown, never what is stored.
    settings.thousandsSeparator = false;
    EXPECT_EQ(FormatAmountForDisplay(stored, settings.thousandsSeparator), L"2000美元");
    EXPECT_EQ(stored, L"2000美元");
}

}  // namespace

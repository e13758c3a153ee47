// What a list file's bytes are read as: real lists in every encoding an
// operator's tools write, and bytes that are no list at all.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "OutsideWriter.h"
#include "Utf16Bytes.h"
#include "TestFolder.h"
#include "core/list/ListEncoding.h"
#include "core/list/ListFile.h"

namespace {

const DonationList kList = {{L"张三", L"100元"}, {L"北京某某文化传媒有限公司", L"50,000元"}, {L"Li Si", L"20元"}};

// The three entries as each tool writes them.
const std::string kUtf8 = "# name,amount\n\xE5\xBC\xA0\xE4\xB8\x89,100\xE5\x85\x83\n"
                          "\xE5\x8C\x97\xE4\xBA\xAC\xE6\x9F\x90\xE6\x9F\x90\xE6\x96\x87\xE5\x8C\x96\xE4\xBC\xA0\xE5\xAA\x92"
                          "\xE6\x9C\x89\xE9\x99\x90\xE5\x85\xAC\xE5\x8F\xB8\t50,000\xE5\x85\x83\nLi Si,20\xE5\x85\x83\n";
// Code page 936, CR LF: an older Notepad or a spreadsheet's CSV on a Chinese Windows.
const std::string kGbk = "# name,amount\r\n\xD5\xC5\xC8\xFD,100\xD4\xAA\r\n"
                         "\xB1\xB1\xBE\xA9\xC4\xB3\xC4\xB3\xCE\xC4\xBB\xAF\xB4\xAB\xC3\xBD\xD3\xD0\xCF\xDE\xB9\xAB\xCB\xBE"
                         "\t50,000\xD4\xAA\r\nLi Si,20\xD4\xAA\r\n";


const std::wstring kText = L"# name,amount\r\n张三,100元\r\n北京某某文化传媒有限公司\t50,000元\r\nLi Si,20元\r\n";

std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
    return bytes;
}

}  // namespace

TEST(ListEncoding, RealListsAreReadInEachEncodingTheyComeIn) {
    struct Case {
        const char* what;
        std::string bytes;
        ListEncoding encoding;
    };
    const Case cases[] = {
        {"UTF-8", kUtf8, ListEncoding::Utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + kUtf8, ListEncoding::Utf8},
        {"UTF-16 LE", Utf16Bytes(kText, true), ListEncoding::Utf16Le},
        {"UTF-16 BE", Utf16Bytes(kText, false), ListEncoding::Utf16Be},
        {"code page 936", kGbk, ListEncoding::Ansi},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectListEncoding(c.bytes), c.encoding) << c.what;
        EXPECT_EQ(ParseDonationListBytes(c.bytes, L"元"), kList) << c.what;
    }
}

TEST(ListEncoding, AFewBrokenSequencesStayUtf8AndRandomBytesAreNoList) {
    // One damaged line in five of a UTF-8 list: still UTF-8, the damage read as U+FFFD.
    std::string damaged;
    for (int i = 0; i < 4; ++i) damaged += "\xE5\xBC\xA0\xE4\xB8\x89,100\xE5\x85\x83\n";
    damaged += "\xE5\xBC\xE4\xB8\x89,5\xE5\x85\x83\n";
    EXPECT_EQ(DetectListEncoding(damaged), ListEncoding::Utf8);
    const DonationList read = ParseDonationListBytes(damaged, L"元");
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[4].name, L"\uFFFD三");

    // Another program's data written over the list: never a list, whatever its size.
    for (size_t size : {64u, 300u, 3000u, 30000u, 300000u}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const std::string bytes = RandomBytes(size, seed);
            EXPECT_EQ(DetectListEncoding(bytes), ListEncoding::NotText) << size << " bytes, seed " << seed;
        }
    }
    // Text with a NUL in it, or a UTF-16 mark before bytes that are not text.
    EXPECT_EQ(DetectListEncoding(kUtf8 + std::string(1, '\0') + "x,1\n"), ListEncoding::NotText);
    for (unsigned seed = 1; seed <= 20; ++seed) {
        EXPECT_EQ(DetectListEncoding("\xFF\xFE" + RandomBytes(3000, seed)), ListEncoding::NotText) << seed;
        EXPECT_EQ(DetectListEncoding("\xFE\xFF" + RandomBytes(300, seed)), ListEncoding::NotText) << seed;
    }
    // A UTF-8 mark before bytes that are no UTF-8 is not taken for the ANSI code page.
    EXPECT_EQ(DetectListEncoding("\xEF\xBB\xBF" + kGbk), ListEncoding::NotText);
}

TEST(ListEncoding, AFileThatIsNoListIsNeverReadNorWrittenOverNorBackedUp) {
    TestFolder folder;
    const std::wstring path = folder.File(L"donations.txt");
    const std::string good = ListFileBytes("A,1\xE5\x85\x83\n");
    ASSERT_TRUE(WriteBytes(path + L".bak", good));
    const std::string garbage = RandomBytes(3000, 42);
    ASSERT_TRUE(WriteBytes(path, garbage));

    DonationList list;
    ListFileStamp stamp;
    EXPECT_EQ(ReadDonationListFile(path, L"元", list, stamp), ListReadResult::NotAList);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ReadListFileIfChanged(path, L"元", ListFileStamp{}).result, ListReadResult::NotAList);

    EXPECT_EQ(WriteDonationListFile({{L"B", L"2元"}}, path), ListWriteResult::TargetUnreadable);
    EXPECT_EQ(ReadBytes(path), garbage);
    EXPECT_EQ(ReadBytes(path + L".bak"), good);
    EXPECT_FALSE(FileExists(path + L".pending"));

    // A list in the ANSI code page is a list: saved over as UTF-8, its bytes kept as the backup.
    ASSERT_TRUE(WriteBytes(path, kGbk));
    EXPECT_EQ(ReadDonationListFile(path, L"元", list, stamp), ListReadResult::Loaded);
    EXPECT_EQ(list, kList);
    EXPECT_EQ(WriteDonationListFile(list, path), ListWriteResult::Saved);
    EXPECT_EQ(ReadBytes(path + L".bak"), kGbk);
    EXPECT_EQ(ParseDonationListBytes(ReadBytes(path), L"元"), kList);
}

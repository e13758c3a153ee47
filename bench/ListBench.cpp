// Timings of the list file and the amount helpers. Prints one line per
// figure, "name value unit", each the median of repeated runs.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "app/AppState.h"
#include "core/list/AmountText.h"
#include "commands/ListStore.h"

namespace {

// Cycles five names and five amount spellings; the index is appended to each name, so every name
// is distinct. For example, i = 6 gives L"李四有限公司6" with L"1,000元".
DonationList MakeList(size_t count) {
    static const wchar_t* const names[] = {L"张三", L"李四有限公司", L"Zhang Wei", L"北京市某某慈善基金会", L"王五"};
    static const wchar_t* const amounts[] = {L"1000元", L"1,000元", L"5万", L"1234567.5元", L"100美元"};
    DonationList list;
    for (size_t i = 0; i < count; ++i) {
        list.push_back({std::wstring(names[i % 5]) + std::to_wstring(i), amounts[i % 5]});
    }
    return list;
}


// Deletes the list file and its backup first, so the first timed save starts with neither on disk.
// A list of 100,000 gets 7 runs and smaller lists get 21, giving medians at the 4th and 11th
// sorted times.
void BenchFile(size_t count, const std::wstring& folder) {
    g_app.model.listPath = folder + L"\\donations.txt";
    DeleteFileW(g_app.model.listPath.c_str());
    DeleteFileW((g_app.model.listPath + L".bak").c_str());
    const DonationList base = MakeList(count);
    const int runs = count >= 100000 ? 7 : 21;
    char name[64];

    // Each run changes one entry, so every save writes the file and the backup.
    const double changed = MedianMs(runs, [&](int i) {
        g_app.model.list = base;
        g_app.model.list.Change(0, [&](DonationEntry& e) { e.amount = std::to_wstring(i) + L"元"; });
        SaveDonationList(g_app.model);
    });
    std::snprintf(name, sizeof(name), "save_%zu_changed", count);
    PrintFigure(name, changed, "ms");

    // Saves the list left by the last changed run again, with nothing edited since.
    const double unchanged = MedianMs(runs, [&](int) { SaveDonationList(g_app.model); });
    std::snprintf(name, sizeof(name), "save_%zu_unchanged", count);
    PrintFigure(name, unchanged, "ms");

    const double load = MedianMs(runs, [&](int) { LoadDonationList(g_app.model); });
    std::snprintf(name, sizeof(name), "load_%zu", count);
    PrintFigure(name, load, "ms");
    // The load must give back exactly count entries and leave the list marked saved; otherwise an
    // error line is printed among the figures.
    if (g_app.model.list.size() != count || !g_app.model.listSaved) std::printf("error: list of %zu did not round-trip\n", count);
}

// Each of the 9 runs makes 200,000 calls that cycle through the ten inputs. The per-call figure is
// the median run's milliseconds times 1e6 over the calls: 40 ms gives 200 ns. The summed lengths
// in sink are checked at the end, so the formatting work is used.
void BenchAmounts() {
    static const wchar_t* const inputs[] = {L"1000", L"1,000.00", L"1，000", L"1234567.50", L"100.", L"5万",
                                            L"-2500", L"￥3000", L"12,34", L"匿名"};
    const int calls = 200000;
    size_t sink = 0;
    const double total = MedianMs(9, [&](int) {
        for (int i = 0; i < calls; ++i) {
            const std::wstring stored = NormalizeAmount(inputs[i % 10], L"元");
            sink += FormatAmountForDisplay(stored, true).size();
        }
    });
    PrintFigure("normalize_and_format_per_call", total * 1e6 / calls, "ns");
    if (sink == 0) std::printf("error: nothing formatted\n");
}

}  // namespace

// All three sizes write to the same file path in one folder, so deleting that path's file and
// backup once empties the folder, and RemoveDirectoryW can then remove it.
void RunListBenchmarks() {
    const std::wstring folder = MakeBenchFolder(L"velmaro-bench");
    for (size_t count : {1000u, 10000u, 100000u}) BenchFile(count, folder);
    BenchAmounts();
    DeleteFileW(g_app.model.listPath.c_str());
    DeleteFileW((g_app.model.listPath + L".bak").c_str());
    RemoveDirectoryW(folder.c_str());
    g_app.model.list.clear();
}

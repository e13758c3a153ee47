/*
 * Writes the list as UTF-8 after a byte-order mark, one tab-separated name and amount per CR LF
 * line.
 */
#include "core/list/ExportFile.h"

#include "core/list/Utf8.h"

std::string SerializeExport(const DonationList& list) {
    std::string bytes = "\xEF\xBB\xBF";
    for (const DonationEntry& entry : list) {
        AppendUtf8(bytes, entry.name);
        bytes += '\t';
        AppendUtf8(bytes, entry.amount);
        bytes += "\r\n";
    }
    return bytes;
}

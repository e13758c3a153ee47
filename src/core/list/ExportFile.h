// The exported list for a spreadsheet: a UTF-8 byte-order mark, then
// "name<TAB>amount" with CR LF per entry, amounts as stored.
#pragma once

#include <string>

#include "core/list/DonationList.h"

std::string SerializeExport(const DonationList& list);

// "<list>.unsaved": where the list waits when its file may not be written.
// It holds one of two things, and the next start must tell them apart:
// - the entries typed while the file could not be read (the file's own
//   entries were never seen): they are added after the file's;
// - the whole list, when the file was read but another program held it open
//   against replacing: it takes the file's place, as long as the file still
//   holds what the list was read from. That copy says so on its second line,
//   a comment any reader of the list format skips.
// Also what a leftover "<list>.pending" (a save stopped before its rename)
// may be trusted with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/list/DonationList.h"
#include "core/list/ListFile.h"

// The copy's bytes; `wholeListOver` marks a whole-list copy with the stamp of
// the file it was meant to replace.
std::string UnsavedCopyBytes(const DonationList& list, const std::optional<ListFileStamp>& wholeListOver);

// The stamp a whole-list copy was meant to replace; nothing for a copy of
// typed entries.
std::optional<ListFileStamp> WholeListCopyOver(std::string_view bytes);

// The entries of `kept` that `file` does not hold (each entry counted as
// often as it occurs), in their order: what a copy adds without repeating
// what is in the file already.
DonationList EntriesMissingFrom(const DonationList& kept, const DonationList& file);

// A pending file is a complete save when it is a whole list file as the
// writer makes one: the byte-order mark and header first, a line end last.
bool IsCompleteListFile(std::string_view bytes);

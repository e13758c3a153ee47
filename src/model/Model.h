// What the program knows, apart from any window: the list and its undo
// history, the settings and the per-direction records, the list file's state,
// the paths, the attached screens and the playback flags. The commands take
// it and change it; the windows draw it. A test of a command builds one on
// its own, with no window at all.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/screens/MonitorList.h"
#include "core/list/DonationList.h"
#include "core/list/ListFile.h"
#include "core/list/ListSaver.h"
#include "core/list/UndoHistory.h"
#include "core/settings/AppSettings.h"
#include "core/settings/HotkeyGrammar.h"
#include "core/settings/PanelPlace.h"
#include "platform/FileIo.h"

// What the program knows about the list file beyond its contents.
struct ListFileStatus {
    bool unread = false;              // it exists but has never been read this run
    bool unsavedCopyWritten = false;  // "<list>.unsaved" holds entries not yet in the list file
    // The file was read but another program holds it open against replacing:
    // the list waits in "<list>.unsaved" and is written once the file is free.
    bool waitingForFile = false;
    // "<list>.unsaved" found at start holds the whole list as it was meant to
    // replace the file with this stamp (not only the entries typed meanwhile).
    std::optional<ListFileStamp> unsavedIsWholeListOver;
    bool takenIn = false;             // the last save took the file's entries in: show them
    std::wstring saveNote;            // what the last save did beyond saving
    std::wstring saveFailure;         // why the last save failed, when there is more to say
    std::wstring startupNote;         // what start-up has to tell about the list file
    ListFileStamp stamp;              // what the file held when this program last read or wrote it
    // The file as the file system showed it just after `stamp` was last
    // taken on this thread. While it still shows so, the check before a
    // command need not read a long file; the watcher's look on its worker
    // and the write's own check still go by content.
    std::optional<FileGlance> glance;
    unsigned reloads = 0;             // how often another program's change was taken in
    std::wstring reloadNote;          // a reload the next list change reports first
    bool unreadableReported = false;  // the file turned unreadable and the operator was told
    bool backupStale = false;         // a save could not refresh "<list>.bak": it is older than the last change
    bool saving = false;              // a write of the list runs on the saver's worker
    bool saveWanted = false;          // the list changed again meanwhile: it is written once more after
    std::wstring savingMessage;       // the change the running write reports when it is done
};

// The screen the operator chose, kept while it is missing: a projector
// switched to another input, a loose cable, a TV waking up all remove a
// monitor for a moment. The caption stands in on the primary screen
// meanwhile, and nothing of that stand-in is saved.
struct ChosenScreen {
    std::wstring deviceName;
    RECT monitorRect{};           // to know it again should it come back under another name
    DirectionRecords directions;  // both layouts as they were on it
};

// Read and written on the user-interface thread only; the motion timer
// thread reads `paused` alone.
struct Model {
    Model() = default;
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    std::wstring programFolder;
    std::wstring listPath;
    std::wstring settingsPath;

    AppSettings settings;
    DirectionRecords directions;
    PanelPlace panelPlace;  // where the panel stood, as settings.ini keeps it
    DonationList list;
    UndoHistory undoHistory;
    std::vector<MonitorEntry> monitors;
    std::optional<ChosenScreen> chosenScreenAway;  // set while the chosen screen is missing

    // The Windows error of each global hotkey's last registration (ids 1-4
    // at 0-3); 0 while the combination is ours.
    std::array<unsigned long, kHotkeyCount> hotkeyErrors{};

    std::atomic<bool> paused{true};
    bool playbackEverToggled = false;  // started or paused at least once this run
    bool exiting = false;
    bool listSaved = true;
    ListFileStatus listFile;
    // Writes a list change on a worker thread; without one (tests, start-up)
    // every save is written before the command returns.
    std::unique_ptr<ListSaver> listSaver;
};

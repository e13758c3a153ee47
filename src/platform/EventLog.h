// velmaro.log: a record of the evening (start, renderer, failed saves,
// outside changes, hotkeys, display changes, the end) for when something went
// wrong at an event and the status line has long moved on. Lines are queued
// and written by a thread of their own, so no frame or keystroke ever waits
// for the disk; a log that cannot be written changes nothing else.
#pragma once

#include <string>

// Opens `folder`\velmaro.log, or `fallbackFolder`\velmaro.log (made if need
// be) when the first cannot be written. Returns the path used; empty when
// neither can be written (LogEvent then does nothing).
std::wstring StartEventLog(const std::wstring& folder, const std::wstring& fallbackFolder);

// Queues one line, stamped with the local date and time. Never names a donor.
void LogEvent(const std::wstring& text);

// Waits until every queued line is in the file (exit, tests).
void FlushEventLog();

// Writes what is queued and ends the writer.
void StopEventLog();

// Where the log is written; empty when it is not.
std::wstring EventLogPath();

// %LOCALAPPDATA%\Velmaro, where the log goes when the program folder cannot be written.
std::wstring LocalAppDataLogFolder();

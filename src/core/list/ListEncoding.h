// What a list file's bytes are: a list is text in UTF-8 (with or without its
// mark), UTF-16 with its mark, or the system's ANSI code page (a list saved
// by an older Notepad or spreadsheet on a Chinese Windows, code page 936).
// Anything else (a damaged file, another program's data written over it) is
// not a list: it is never taken in, never written over, never backed up.
#pragma once

#include <string>
#include <string_view>

enum class ListEncoding { Utf8, Utf16Le, Utf16Be, Ansi, NotText };

// The rule:
//  - a UTF-16 mark: UTF-16, unless the text holds a NUL, or control
//    characters, unpaired surrogates and private-use characters together in
//    more than 1 % of its characters;
//  - a NUL byte, or control bytes (other than tab, line ends, form feed and
//    the old end-of-file mark) in more than 1 % of the bytes: not text;
//  - well-formed UTF-8: UTF-8;
//  - broken sequences on one line only, or on at most one line in five of
//    the lines holding non-ASCII bytes: UTF-8 still, each broken sequence
//    read as U+FFFD;
//  - otherwise, bytes without a UTF-8 mark that the ANSI code page reads
//    without an undefined byte: ANSI; else not text.
ListEncoding DetectListEncoding(std::string_view bytes);

// UTF-16 code units as bytes (after the mark), in either order.
std::wstring TextOfUtf16(std::string_view bytes, bool little);
// The ANSI code page's text; an undefined byte becomes the code page's default.
std::wstring TextOfAnsi(std::string_view bytes);

// The bytes as UTF-8 for the list's parser: `bytes` itself when they are
// UTF-8, else their text converted into `converted` (empty when not text).
std::string_view ListBytesAsUtf8(std::string_view bytes, ListEncoding encoding, std::string& converted);

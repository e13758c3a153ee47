/*
 * Formats, stores and paints the control panel's status text. SetStatusText can append a
 * local-time suffix, keeps the result in the panel and sets it as the status line's window text.
 * The subclass installed by AttachStatusLinePainter repaints on each WM_SETTEXT and draws that
 * text itself. The paint asks LayOutStatusText for one line in the regular font or two lines in
 * the small font; FirstLineEnd picks the break, and FitStatusText shortens a second line around an
 * ellipsis. The layout functions take measuring callbacks, so each width comes from whichever font
 * the callback selects.
 */
#include "ui/panel/StatusLine.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include <commctrl.h>

#include "platform/WindowText.h"
#include "platform/WinHandles.h"
#include "ui/panel/ControlPanel.h"
#include "ui/panel/PanelColors.h"
#include "ui/panel/PanelIds.h"
#include "platform/WindowSubclass.h"

namespace {

// The id under which AddWindowSubclass registers StatusLineProc on the status line.
constexpr UINT_PTR kStatusSubclassId = 3;
// Must match the length StatusTimeSuffix produces, two spaces and eight digits and colons, because
// it is passed as the tail that shortening keeps.
constexpr size_t kTimeSuffixLength = 10;  // "  HH:MM:SS"
constexpr wchar_t kEllipsis[] = L"\x2026";

// Keeps `kept` characters split around the ellipsis, giving the tail at least half (rounded up)
// and at least keepTail when kept allows. For example, kept 9 with keepTail 10 keeps a tail of 9
// and no head, while kept 30 keeps 15 and 15. The caller must keep kept below text.size().
std::wstring Shortened(const std::wstring& text, size_t kept, size_t keepTail) {
    const size_t tail = std::min(kept, std::max(kept - kept / 2, keepTail));
    const size_t head = kept - tail;
    return text.substr(0, head) + kEllipsis + text.substr(text.size() - tail);
}

// Characters after which the first line may end: space, ',' and ';' and the listed full-width and
// CJK punctuation code points.
bool BreaksAfter(wchar_t c) {
    return c == L' ' || c == L'\x00B7' || c == L'\xFF0C' || c == L'\xFF1B' || c == L'\x3002' || c == L'\xFF1A' ||
           c == L'\x3001' || c == L'\xFF09' || c == L',' || c == L';';
}

// Only plain spaces are trimmed. A text made only of spaces yields an empty string.
std::wstring TrimmedSpaces(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// Where the first of two lines ends: after the last separator in the second
// half of what fits, else after the last character that fits.
size_t FirstLineEnd(const std::wstring& text, int width, const std::function<int(const std::wstring&)>& measure) {
    // Binary search for the longest prefix whose trimmed form fits in width, assuming wider text
    // never measures narrower.
    size_t low = 1;  // at least one character, so the line moves on
    size_t high = text.size();
    while (low < high) {
        // Rounding mid up guarantees progress when low = mid is taken.
        const size_t mid = (low + high + 1) / 2;
        if (measure(TrimmedSpaces(text.substr(0, mid))) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // The whole text fits in the small font, so the caller gets a single small line.
    if (low == text.size()) return low;
    // Only the second half is searched: with low 20, ends 20 down to 11 are tried, so a separator
    // never leaves a very short first line.
    for (size_t end = low; end > low / 2; --end) {
        if (BreaksAfter(text[end - 1])) return end;
    }
    return low;
}

int LineWidth(HDC dc, const std::wstring& s) {
    SIZE size{};
    GetTextExtentPoint32W(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
}

void PaintStatusLine(ControlPanel& panel, HWND line) {
    PaintScope paint(line);
    HDC dc = paint.get();
    RECT client{};
    GetClientRect(line, &client);
    UniqueBrush fill(CreateSolidBrush(kPanelStatusStrip));
    FillRect(dc, &client, fill.get());
    HFONT regular = panel.uiFont ? panel.uiFont.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HFONT small = panel.smallFont ? panel.smallFont.get() : regular;
    SelectedObject selected(dc, regular);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kPanelText);

    // Both callbacks share one DC, so each selects its own font before measuring rather than
    // relying on what was selected last.
    const auto measureIn = [dc](HFONT font) {
        return [dc, font](const std::wstring& s) {
            SelectObject(dc, font);
            return LineWidth(dc, s);
        };
    };
    // GetClientRect puts left at 0, so right is the usable width.
    const StatusLines shown =
        LayOutStatusText(WindowText(line), client.right, kTimeSuffixLength, measureIn(regular), measureIn(small));
    // The measuring lambdas may have left either font selected, so the chosen one is selected
    // again before drawing.
    SelectObject(dc, shown.small ? small : regular);
    const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const int count = static_cast<int>(shown.lines.size());
    for (int i = 0; i < count; ++i) {
        RECT band = client;
        // Splits the height evenly. With a height of 21 and two lines, the bands are 0–10 and
        // 10–21.
        band.top = client.bottom * i / count;
        band.bottom = client.bottom * (i + 1) / count;
        const std::wstring& text = shown.lines[static_cast<size_t>(i)];
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &band, format);
    }
}

LRESULT CALLBACK StatusLineProc(HWND line, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    ControlPanel* owner = PanelOf(line);
    if (!owner) return CallNextWindowProc(line, message, wParam, lParam);
    ControlPanel& panel = *owner;
    switch (message) {
        case WM_PAINT: PaintStatusLine(panel, line); return 0;
        case WM_ERASEBKGND: return 1;  // the paint fills the whole line
        // The default procedure stores the text first, and the repaint reads it back through
        // WindowText.
        case WM_SETTEXT: {
            const LRESULT result = CallNextWindowProc(line, message, wParam, lParam);
            InvalidateRect(line, nullptr, FALSE);
            return result;
        }
        default: break;
    }
    return CallNextWindowProc(line, message, wParam, lParam);
}

}  // namespace

std::wstring StatusTimeSuffix(const SYSTEMTIME& t) {
    // Sixteen characters hold the ten-character suffix and its terminator for hours 0–23.
    wchar_t buffer[16];
    std::swprintf(buffer, 16, L"  %02u:%02u:%02u", static_cast<unsigned>(t.wHour), static_cast<unsigned>(t.wMinute),
                  static_cast<unsigned>(t.wSecond));
    return buffer;
}

void SetStatusText(ControlPanel& panel, const std::wstring& text, bool withTime) {
    if (!panel.window) return;
    std::wstring shown = text;
    if (withTime) {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        shown += StatusTimeSuffix(now);
    }
    // Stored even when the status line control does not exist.
    panel.statusText = shown;
    // The line repaints itself; the panel's frame around it shows nothing of it.
    if (HWND line = GetDlgItem(panel.window, kIdStatusLine)) SetWindowTextW(line, shown.c_str());
}

std::wstring FitStatusText(const std::wstring& text, int width, size_t keepTail,
                           const std::function<int(const std::wstring&)>& measure) {
    // Empty or already fitting text comes back unchanged.
    if (text.empty() || measure(text) <= width) return text;
    // The most characters that still fit around the ellipsis.
    size_t low = 0;
    // At least one character is always dropped. If nothing fits, low stays 0 and only the ellipsis
    // is returned, even when it is wider than width.
    size_t high = text.size() - 1;
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (measure(Shortened(text, mid, keepTail)) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return Shortened(text, low, keepTail);
}

StatusLines LayOutStatusText(const std::wstring& text, int width, size_t keepTail,
                             const std::function<int(const std::wstring&)>& measureRegular,
                             const std::function<int(const std::wstring&)>& measureSmall) {
    // The regular font is tried first. Only text too wide for it switches to two lines in the
    // small font.
    if (text.empty() || measureRegular(text) <= width) return {{text}, false};
    // The break is measured in the small font, since that is the font both lines are drawn in.
    const size_t end = FirstLineEnd(text, width, measureSmall);
    StatusLines shown{{TrimmedSpaces(text.substr(0, end))}, true};
    const std::wstring rest = TrimmedSpaces(text.substr(end));
    // The kept tail is capped at the rest's length, so Shortened never reads before its start.
    if (!rest.empty()) shown.lines.push_back(FitStatusText(rest, width, std::min(keepTail, rest.size()), measureSmall));
    return shown;
}

void AttachStatusLinePainter(HWND statusLine) {
    if (statusLine) AddWindowSubclass(statusLine, StatusLineProc, kStatusSubclassId, 0);
}

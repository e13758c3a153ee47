#include "platform/WindowSubclass.h"

#include <vector>

namespace {

struct Link {
    WindowSubclassProc procedure;
    UINT_PTR id;
    DWORD_PTR data;
};

// Owned by the window through GWLP_USERDATA until its WM_NCDESTROY is done.
struct SubclassChain {
    WNDPROC original = nullptr;
    std::vector<Link> links;  // the newest first
    size_t next = 0;          // the link the current message goes to next
    int running = 0;          // messages inside the chain now (sent ones nest)
    bool unchained = false;   // the window is gone: the record goes with the last message
};

// The chain whose procedure runs now on this thread: CallNextWindowProc
// goes on from there, even once a window destroyed meanwhile no longer
// points at it.
thread_local SubclassChain* t_running = nullptr;

LRESULT RunNext(SubclassChain* chain, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (chain->next >= chain->links.size()) return CallWindowProcW(chain->original, window, message, wParam, lParam);
    const Link link = chain->links[chain->next++];
    SubclassChain* const outer = t_running;
    t_running = chain;
    const LRESULT result = link.procedure(window, message, wParam, lParam, link.id, link.data);
    t_running = outer;
    return result;
}

LRESULT CALLBACK ChainEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* chain = reinterpret_cast<SubclassChain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    // A message sent while another is inside the chain starts at the front;
    // the outer one then carries on where it was.
    const size_t outerNext = chain->next;
    chain->next = 0;
    ++chain->running;
    const LRESULT result = RunNext(chain, window, message, wParam, lParam);
    --chain->running;
    chain->next = outerNext;
    if (message == WM_NCDESTROY && !chain->unchained) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        chain->unchained = true;
    }
    if (chain->unchained && chain->running == 0) delete chain;
    return result;
}

}  // namespace

bool AddWindowSubclass(HWND window, WindowSubclassProc procedure, UINT_PTR id, DWORD_PTR data) {
    if (!window || !procedure) return false;
    auto* chain = reinterpret_cast<SubclassChain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const bool ours = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == ChainEntry;
    if (!ours) {
        if (chain) return false;  // the window's owner keeps something there
        chain = new SubclassChain;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(chain));
        chain->original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChainEntry)));
        if (!chain->original) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete chain;
            return false;
        }
    }
    // Not from inside the window's own message: the links would shift under it.
    if (!chain || chain->running > 0) return false;
    for (const Link& link : chain->links) {
        if (link.procedure == procedure && link.id == id) return false;
    }
    chain->links.insert(chain->links.begin(), Link{procedure, id, data});
    return true;
}

LRESULT CallNextWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!t_running) return DefWindowProcW(window, message, wParam, lParam);
    return RunNext(t_running, window, message, wParam, lParam);
}

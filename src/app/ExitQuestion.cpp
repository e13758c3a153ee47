/*
 * Asks, before exit, what to do about a list that could not be saved or an entry typed but not
 * added, and where to save the list instead. Each question first tries a task dialog with its own
 * buttons plus Cancel. If that cannot be shown, it asks again as a Yes/No/Cancel message box whose
 * text says what each answer means. Any answer left unmatched keeps the program open.
 */
#include "app/ExitQuestion.h"

#include "ui/FileDialogs.h"
#include "platform/CommonControls.h"

namespace {

// An exit question as a task dialog: its buttons and Cancel. The button
// pressed, or 0 when no task dialog can be shown (without Common Controls 6).
template <size_t Count>
int AskWithTaskDialog(HWND owner, const wchar_t* instruction, const std::wstring& content,
                      const TASKDIALOG_BUTTON (&buttons)[Count], int defaultButton) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = kExitQuestionTitle;
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = instruction;
    config.pszContent = content.c_str();
    config.cButtons = static_cast<UINT>(Count);
    config.pButtons = buttons;
    config.nDefaultButton = defaultButton;
    // Cancel, Esc or closing the dialog leave IDCANCEL here. A failed call returns 0, which the
    // callers read as "no task dialog shown".
    int pressed = IDCANCEL;
    if (FAILED(comctl::TaskDialogIndirect(&config, &pressed, nullptr, nullptr))) return 0;
    return pressed;
}

}  // namespace

ExitChoice AskAboutUnsavedList(HWND owner, const std::wstring& text) {
    const TASKDIALOG_BUTTON buttons[] = {
        {kExitRetryButton, L"重试保存(&R)"},
        {kExitSaveElsewhereButton, L"另存为(&S)…"},
        {kExitAnywayButton, L"仍然退出(&Q)"},
    };
    const int pressed = AskWithTaskDialog(owner, L"名单尚未保存", text, buttons, kExitRetryButton);
    // A nonzero value is a button id or IDCANCEL. IDCANCEL matches no case and falls to StayOpen.
    if (pressed != 0) {
        switch (pressed) {
            case kExitRetryButton: return ExitChoice::RetrySave;
            case kExitSaveElsewhereButton: return ExitChoice::SaveElsewhere;
            case kExitAnywayButton: return ExitChoice::ExitAnyway;
            default: return ExitChoice::StayOpen;
        }
    }
    // Without Common Controls 6: the three answers a message box can give.
    const std::wstring boxText = text + L"\n\n是：重试保存　　否：仍然退出　　取消：返回程序";
    switch (MessageBoxW(owner, boxText.c_str(), kExitQuestionTitle, MB_YESNOCANCEL | MB_ICONWARNING)) {
        case IDYES: return ExitChoice::RetrySave;
        case IDNO: return ExitChoice::ExitAnyway;
        default: return ExitChoice::StayOpen;
    }
}

TypedEntryChoice AskAboutTypedEntry(HWND owner, const std::wstring& name, const std::wstring& amount) {
    // The question shows the typed name and amount as they stand, on separate lines.
    const std::wstring text = L"姓名/公司(机构)名称：" + name + L"\n金额：" + amount + L"\n\n退出前要把它加入名单吗？";
    const TASKDIALOG_BUTTON buttons[] = {
        {kTypedAddButton, L"加入名单(&A)"},
        {kTypedDiscardButton, L"不加入，退出(&D)"},
    };
    const int pressed = AskWithTaskDialog(owner, L"还有一条已输入但未加入名单的捐款", text, buttons, kTypedAddButton);
    if (pressed != 0) {
        if (pressed == kTypedAddButton) return TypedEntryChoice::Add;
        if (pressed == kTypedDiscardButton) return TypedEntryChoice::Discard;
        return TypedEntryChoice::StayOpen;
    }
    // The message box maps Yes to Add, No to Discard and anything else to StayOpen. The appended
    // line tells the user so.
    const std::wstring boxText = text + L"\n\n是：加入名单　　否：不加入，退出　　取消：返回程序";
    switch (MessageBoxW(owner, boxText.c_str(), kExitQuestionTitle, MB_YESNOCANCEL | MB_ICONWARNING)) {
        case IDYES: return TypedEntryChoice::Add;
        case IDNO: return TypedEntryChoice::Discard;
        default: return TypedEntryChoice::StayOpen;
    }
}

std::wstring AskWhereToSaveList(HWND owner) {
    FileDialogRequest request;
    request.title = L"名单另存为";
    // Each filter is a label and a pattern separated by embedded nulls. The literal's own
    // terminator closes the list.
    request.filter = L"名单文件 (*.txt)\0*.txt\0所有文件 (*.*)\0*.*\0";
    request.suggestedName = L"donations.txt";
    request.defaultExtension = L"txt";
    return AskFileToSave(owner, request);
}

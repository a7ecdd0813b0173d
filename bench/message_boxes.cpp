// message_boxes.cpp - recording and answering a module's message boxes instead of showing them.
#include "message_boxes.h"

#include <stdio.h>

#include <new>

#include "hex_text.h"
#include "message_text.h"
#include "wide_text.h"

namespace {

MessageBoxAnswers* g_answers = nullptr;

struct Button {
    int id;
    const char* name;
};

// The buttons of each MB_TYPEMASK value, in the order the box shows them.
const std::vector<Button> kButtons[] = {
    {{IDOK, "OK"}},
    {{IDOK, "OK"}, {IDCANCEL, "Cancel"}},
    {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}},
    {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}},
    {{IDYES, "Yes"}, {IDNO, "No"}},
    {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}},
    {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "Try Again"}, {IDCONTINUE, "Continue"}},
};

// The button a user who just pressed Enter would choose: the default one (MB_DEFBUTTON1 to 4).
const Button& DefaultButton(UINT style)
{
    UINT type = style & MB_TYPEMASK;
    const std::vector<Button>& buttons = kButtons[type < std::size(kButtons) ? type : 0];
    size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

std::string BoxText(const wchar_t* text) { return text ? Utf8(text) : ""; }

// The ANSI text of MessageBoxA in the same UTF-8 as that of MessageBoxW.
std::string BoxText(const char* text)
{
    if (!text) return "";
    int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size <= 1) return "";
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), size);
    wide.resize(static_cast<size_t>(size) - 1);
    return Utf8(wide);
}

int WINAPI AnsweredMessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    try {
        return g_answers ? g_answers->Record(owner, BoxText(text), BoxText(caption), style) : 0;
    } catch (const std::bad_alloc&) {  // nothing may unwind into the module's frames
        return 0;                      // as MessageBoxA answers when it cannot show the box
    }
}

int WINAPI AnsweredMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style)
{
    try {
        return g_answers ? g_answers->Record(owner, BoxText(text), BoxText(caption), style) : 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

}  // namespace

MessageBoxAnswers::MessageBoxAnswers()
{
    if (!g_answers) g_answers = this;
}

MessageBoxAnswers::~MessageBoxAnswers()
{
    if (g_answers == this) g_answers = nullptr;
}

void MessageBoxAnswers::Answer(HMODULE module, std::vector<std::unique_ptr<ImportPatch>>& patches)
{
    patches.push_back(std::make_unique<ImportPatch>(module, "user32.dll", "MessageBoxA", AnsweredMessageBoxA));
    patches.push_back(std::make_unique<ImportPatch>(module, "user32.dll", "MessageBoxW", AnsweredMessageBoxW));
}

std::vector<std::string> MessageBoxAnswers::Take()
{
    std::vector<std::string> taken;
    taken.swap(answered_);
    return taken;
}

int MessageBoxAnswers::Record(HWND owner, const std::string& text, const std::string& caption, UINT style)
{
    const Button& answer = DefaultButton(style);
    answered_.push_back("message box " + QuotedText(text) + " (caption " + QuotedText(caption) + ", owner " +
                        (owner ? "window " + Hex(owner) : std::string("none")) + ") answered " + answer.name);
    return answer.id;
}

/*
 * Shows the program's dialogs as elements of a web page, and runs their modal loops on the page's
 * events. CPageWindow's constructor creates a page dialog and keeps its number, and BuildControls
 * fills it with translated, scaled controls. DoModal then shows it and passes events to
 * IDialogEvents until a handler calls EndDialog. The EM_JS functions carry strings as pointer and
 * length; a string coming back takes two calls, one for its length and one to copy it.
 * UsePagesLanguage has to run before a window is built, because texts are translated during
 * construction.
 */
#include "web/page_window.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "res/dialog_template.h"
#include "res/dialog_units.h"
#include "res/globe_icon.h"
#include "res/resource.h"
#include "translation/translate.h"

// Each call below is one step of page.js; texts cross as UTF-8 with their length.
// clang-format off
EM_JS(int, page_create_dialog, (const char* symbol, int nSymbol, const char* caption, int nCaption,
                                int bHasParent), {
    return VarnellePage.createDialog(UTF8ToString(symbol, nSymbol), UTF8ToString(caption, nCaption),
                                     !!bHasParent);
});
// Returns the width, or the height when bHeight is set. No length crosses here, so the text must
// end in a NUL.
EM_JS(int, page_measure, (const char* text, int bHeight), {
    return VarnellePage.measure(UTF8ToString(text))[bHeight ? 1 : 0];
});
EM_JS(void, page_set_client_size, (int hDialog, int nWidth, int nHeight), {
    VarnellePage.setClientSize(hDialog, nWidth, nHeight);
});
// The items arrive joined by newlines. The empty string is tested for first, because splitting it
// would give one blank item instead of none.
EM_JS(void, page_add_control, (int hDialog, int nId, const char* symbol, int nSymbol, int nKind,
                               const char* text, int nText, int x, int y, int cx, int cy,
                               int nFlags, int nBuddy, const char* items, int nItems,
                               const char* name, int nName), {
    var list = UTF8ToString(items, nItems);
    VarnellePage.addControl(hDialog, {
        id: nId, symbol: UTF8ToString(symbol, nSymbol), kind: nKind,
        text: UTF8ToString(text, nText), x: x, y: y, cx: cx, cy: cy, flags: nFlags,
        buddy: nBuddy, items: list ? list.split('\n') : [],
        accessibleName: UTF8ToString(name, nName)});
});
EM_JS(void, page_add_help, (int hDialog, int nId, const char* text, int nText), {
    VarnellePage.addHelp(hDialog, nId, UTF8ToString(text, nText));
});
// The list is asked for once: its length, then its text.
EM_JS(int, page_languages_length, (), {
    VarnellePage.languageList = VarnellePage.preferredLanguages().join('\n');
    return lengthBytesUTF8(VarnellePage.languageList);
});
// Copies the list that page_languages_length stored, so that function must be called first. nSize
// counts the terminating NUL.
EM_JS(void, page_copy_languages, (char* buffer, int nSize), {
    stringToUTF8(VarnellePage.languageList, buffer, nSize);
});
// Files the translation under the English text, which is the key the page's script has.
EM_JS(void, page_set_word, (const char* text, int nText, const char* shown, int nShown), {
    VarnellePage.words[UTF8ToString(text, nText)] = UTF8ToString(shown, nShown);
});
EM_JS(void, page_use_language, (const char* code, int nCode, const char* choices, int nChoices), {
    VarnellePage.useLanguage(UTF8ToString(code, nCode), UTF8ToString(choices, nChoices));
});
EM_JS(void, page_finish_controls, (int hDialog), { VarnellePage.finishControls(hDialog); });
EM_JS(void, page_destroy, (int hDialog), { VarnellePage.destroy(hDialog); });
EM_JS(void, page_show, (int hDialog), { VarnellePage.show(hDialog); });
EM_JS(void, page_hide, (int hDialog), { VarnellePage.hide(hDialog); });
// Counts UTF-8 bytes without the NUL, not characters: "é" is 2.
EM_JS(int, page_text_length, (int hDialog, int nId), {
    return lengthBytesUTF8(VarnellePage.getText(hDialog, nId));
});
EM_JS(void, page_copy_text, (int hDialog, int nId, char* buffer, int nSize), {
    stringToUTF8(VarnellePage.getText(hDialog, nId), buffer, nSize);
});
EM_JS(void, page_set_text, (int hDialog, int nId, const char* text, int nText), {
    VarnellePage.setText(hDialog, nId, UTF8ToString(text, nText));
});
// A control that does not exist reads as unchecked.
EM_JS(int, page_is_checked, (int hDialog, int nId), {
    var el = VarnellePage.control(hDialog, nId);
    return el && el.checked ? 1 : 0;
});
// Setting checked from a script fires no change event in the browser, so the program's own changes
// do not come back as the user's.
EM_JS(void, page_check, (int hDialog, int nId, int bCheck), {
    var el = VarnellePage.control(hDialog, nId);
    if (el) el.checked = !!bCheck;
});
// -1 stands for no selection, and also for a missing control or one that is not a list.
EM_JS(int, page_get_cur_sel, (int hDialog, int nId), {
    var el = VarnellePage.control(hDialog, nId);
    return el && el.tagName === 'SELECT' ? el.selectedIndex : -1;
});
// An index outside the list clears the selection.
EM_JS(void, page_set_cur_sel, (int hDialog, int nId, int nIndex), {
    var el = VarnellePage.control(hDialog, nId);
    if (el && el.tagName === 'SELECT')
        el.selectedIndex = nIndex >= 0 && nIndex < el.options.length ? nIndex : -1;
});
EM_JS(void, page_goto_control, (int hDialog, int nId), { VarnellePage.gotoControl(hDialog, nId); });
// Passes the addresses of two XPM images, arrays of C strings that the page's script reads out of
// the program's memory.
EM_JS(void, page_set_icon, (const char* const* small, const char* const* large), {
    VarnellePage.setIcon([VarnellePage.xpmLines(small), VarnellePage.xpmLines(large)]);
});
// Returns a number of the same sort as a dialog's: events carry it, and page_destroy takes it.
EM_JS(int, page_open_message, (const char* text, int nText), {
    return VarnellePage.openMessage(UTF8ToString(text, nText));
});
// Waits for the next thing the user does; pDialog, pId and pCode receive its details.
EM_ASYNC_JS(int, page_next_event, (int* pDialog, int* pId, int* pCode), {
    var e = await VarnellePage.next();
    HEAP32[pDialog >> 2] = e.dialog;
    HEAP32[pId >> 2] = e.id;
    HEAP32[pCode >> 2] = e.code;
    return e.kind;
});
// clang-format on

namespace {

// The page's script's own words are in this context.
constexpr std::string_view kPageContext = "page";

std::vector<std::string> PreferredLanguages() {
    // One byte longer than the text, for the NUL that stringToUTF8 writes; pop_back takes it off
    // again.
    std::string list(static_cast<std::size_t>(page_languages_length()) + 1, '\0');
    page_copy_languages(list.data(), static_cast<int>(list.size()));
    list.pop_back();
    std::vector<std::string> languages;
    std::size_t nStart = 0;
    while (nStart < list.size()) {
        // The last entry has no newline after it; min turns npos into the list's end, and nStart
        // then passes it and ends the loop.
        const std::size_t nEnd = std::min(list.find('\n', nStart), list.size());
        languages.push_back(list.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return languages;
}

// A text of a template as the player reads it, ready to cross to the page.
std::string Shown(std::string_view context, std::string_view text) {
    return text.empty() ? std::string() : std::string(Translate(context, text));
}

// What page.js reports, in its numbering.
enum EventKind : int { kOk, kCancel, kCommand, kHelp, kDismiss };

// One event from the page. DoModal reads nId and code for kCommand alone.
struct PageEvent {
    EventKind kind;
    int nId;
    Notification code;
};

// The next event for hDialog. Anything queued for another dialog was done there before
// hDialog opened over it; that window is now inert, so it is dropped, as a desktop
// modal loop never delivers input to a disabled owner.
PageEvent NextEventFor(int hDialog) {
    for (;;) {
        int hFrom = 0, nId = 0, nCode = 0;
        // The program is suspended here until the page's promise settles, so the browser goes on
        // drawing and taking input while this loop waits.
        const int nKind = page_next_event(&hFrom, &nId, &nCode);
        if (hFrom == hDialog)
            return {static_cast<EventKind>(nKind), nId, static_cast<Notification>(nCode)};
    }
}

} // namespace

void UsePagesLanguage() {
    // Comes first, since the lookups below answer in the language chosen here. In English
    // TranslationsOf is empty, and the page's script is sent no words.
    const std::string_view chosen = ChooseLanguage(PreferredLanguages());
    for (const auto& [text, shown] : TranslationsOf(kPageContext))
        page_set_word(text.data(), static_cast<int>(text.size()), shown.data(),
                      static_cast<int>(shown.size()));
    // "en\tEnglish\nde\tDeutsch": each language the page speaks, named in itself.
    std::string choices;
    for (std::string_view code : AvailableLanguages())
        choices.append(choices.empty() ? "" : "\n")
            .append(code)
            .append("\t")
            .append(LanguageName(code));
    page_use_language(chosen.data(), static_cast<int>(chosen.size()), choices.data(),
                      static_cast<int>(choices.size()));
}

// The window keeps a reference to events, which must therefore outlive it. The caption need last
// only until the call returns, because the page makes a string of its own from the bytes.
CPageWindow::CPageWindow(const DialogTemplate& dialogTemplate, IDialogEvents& events,
                         bool bHasParent)
    : m_events(events) {
    const std::string caption = Shown(dialogTemplate.context, dialogTemplate.caption);
    m_hDialog = page_create_dialog(dialogTemplate.symbol.data(),
                                   static_cast<int>(dialogTemplate.symbol.size()), caption.data(),
                                   static_cast<int>(caption.size()), bHasParent);
    // Needs m_hDialog, so it follows the creation of the dialog.
    BuildControls(dialogTemplate);
}

CPageWindow::~CPageWindow() {
    page_destroy(m_hDialog);
}

// Turns the template into page controls: it measures the font, scales positions and sizes from
// dialog units to pixels, translates the texts, and sends controls before help.
void CPageWindow::BuildControls(const DialogTemplate& dialogTemplate) {
    // Measured in the page's font: the template's is an old desktop font, which the page
    // does without as the desktop window does where the system lacks it.
    const DialogUnits units(page_measure(DialogUnits::kAlphabet, false),
                            page_measure(DialogUnits::kAlphabet, true));
    page_set_client_size(m_hDialog, units.X(dialogTemplate.cx), units.Y(dialogTemplate.cy));
    for (const ControlTemplate& control : dialogTemplate.controls) {
        std::string items;
        // Joined as "A\nB" for the page to split, so an item must not contain a newline itself.
        for (std::string_view item : control.items) {
            if (!items.empty())
                items += '\n';
            // List items are translated in the control's own context, while its text and
            // accessible name use the dialog's.
            items += Translate(control.itemContext, item);
        }
        // Held in local strings so that the pointers stay good until page_add_control has read
        // them.
        const std::string text = Shown(dialogTemplate.context, control.text);
        const std::string name = Shown(dialogTemplate.context, control.accessibleName);
        page_add_control(
            m_hDialog, control.nId, control.symbol.data(), static_cast<int>(control.symbol.size()),
            static_cast<int>(control.kind), text.data(), static_cast<int>(text.size()),
            units.X(control.x), units.Y(control.y), units.X(control.cx), units.Y(control.cy),
            static_cast<int>(control.flags), control.nBuddy, items.data(),
            static_cast<int>(items.size()), name.data(), static_cast<int>(name.size()));
    }
    for (const ControlHelp& help : dialogTemplate.help) {
        const std::string text = Shown(dialogTemplate.context, help.text);
        page_add_help(m_hDialog, help.nId, text.data(), static_cast<int>(text.size()));
    }
    // Called once, after the last control and help text have been sent.
    page_finish_controls(m_hDialog);
}

// Asks for the length, then copies. No event is awaited between the two calls, so the user cannot
// change the text in between and the length still fits.
std::string CPageWindow::GetDlgItemText(int nId) const {
    std::string text(static_cast<std::size_t>(page_text_length(m_hDialog, nId)), '\0');
    // stringToUTF8 writes a terminating NUL as well.
    text.resize(text.size() + 1);
    page_copy_text(m_hDialog, nId, text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

// The length goes along, so the view needs no terminating NUL.
void CPageWindow::SetDlgItemText(int nId, std::string_view text) {
    page_set_text(m_hDialog, nId, text.data(), static_cast<int>(text.size()));
}

bool CPageWindow::IsDlgButtonChecked(int nId) const {
    return page_is_checked(m_hDialog, nId) != 0;
}

void CPageWindow::CheckDlgButton(int nId, bool bCheck) {
    page_check(m_hDialog, nId, bCheck);
}

int CPageWindow::GetCurSel(int nId) const {
    return page_get_cur_sel(m_hDialog, nId);
}

void CPageWindow::SetCurSel(int nId, int nIndex) {
    page_set_cur_sel(m_hDialog, nId, nIndex);
}

void CPageWindow::GotoDlgCtrl(int nId) {
    page_goto_control(m_hDialog, nId);
}

// Icons other than the main frame's are ignored.
void CPageWindow::SetIcon(int nIconId) {
    if (nIconId == IDR_MAINFRAME)
        page_set_icon(kGlobeIcon16, kGlobeIcon32);
}

// Blocks the caller until the box is dismissed. It runs its own event loop, so it can be called
// from a handler inside DoModal; what the user did in other windows before the box opened is
// dropped there.
void CPageWindow::MessageBox(std::string_view text) {
    const int hBox = page_open_message(text.data(), static_cast<int>(text.size()));
    // Other events of the box are read and ignored.
    while (NextEventFor(hBox).kind != kDismiss) {
    }
    page_destroy(hBox);
}

int CPageWindow::DoModal() {
    // Cleared at the start, so that a window can be run a second time; an EndDialog called before
    // DoModal has no effect on the loop.
    m_bEnded = false;
    page_show(m_hDialog);
    while (!m_bEnded) {
        const PageEvent event = NextEventFor(m_hDialog);
        switch (event.kind) {
        case kOk:
            // OK and Cancel do not close the window by themselves: the loop goes on until the
            // handler calls EndDialog.
            m_events.OnOK();
            break;
        case kCancel:
            m_events.OnCancel();
            break;
        case kCommand:
            m_events.OnCommand(event.nId, event.code);
            break;
        case kHelp:
            m_events.OnHelp();
            break;
        // Ends a message box, and means nothing to a dialog.
        case kDismiss:
            break;
        }
    }
    // The dialog is only hidden; its controls stay until the destructor, so their values can still
    // be read after DoModal returns.
    page_hide(m_hDialog);
    return m_nResult;
}

// Records the result and sets the flag. The loop tests it once the current handler has returned,
// so the rest of that handler still runs with the window showing.
void CPageWindow::EndDialog(int nResult) {
    m_nResult = nResult;
    m_bEnded = true;
}

std::unique_ptr<IDialogWindow> CreateDialogWindow(const DialogTemplate& dialogTemplate,
                                                  IDialogEvents& events, IDialogWindow* pParent) {
    // The page learns only whether there is a parent, not which window it is.
    return std::make_unique<CPageWindow>(dialogTemplate, events, pParent != nullptr);
}

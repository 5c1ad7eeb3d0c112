#include <emscripten.h>

#include <optional>
#include <string>

#include "app/varnelle_app.h"
#include "app/varnelle_dlg.h"
#include "files/record_fragment.h"
#include "web/page_window.h"

// The fragment of the page's address, after its '#'; texts cross as UTF-8 with their length.
// clang-format off
EM_JS(int, page_fragment_length, (), { return lengthBytesUTF8(location.hash.slice(1)); });
EM_JS(void, page_copy_fragment, (char* buffer, int nSize), {
    stringToUTF8(location.hash.slice(1), buffer, nSize);
});
// clang-format on

namespace {

std::string PageFragment() {
    // stringToUTF8 writes a terminating NUL as well.
    std::string fragment(static_cast<std::size_t>(page_fragment_length()) + 1, '\0');
    page_copy_fragment(fragment.data(), static_cast<int>(fragment.size()));
    fragment.pop_back();
    return fragment;
}

} // namespace

// The page runs the program as the desktop does: the main window, modally, for as long
// as the page is open. A link from the planner opens it on the record of one city, as the
// desktop planner does; a link it does not understand opens it as any other start.
int main() {
    UsePagesLanguage();
    if (const std::optional<CCorruptionRecord> record =
            ReadRecordFragment(PageFragment(), CCorruptionRecord())) {
        CVarnelleDlg dlg(*record);
        dlg.DoModal();
        return 0;
    }
    theApp.InitInstance();
    return 0;
}

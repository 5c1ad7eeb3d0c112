#pragma once

#include <span>
#include <string_view>

// A dialog described as data: what each control is, where it sits in dialog units, and
// its texts. The order of the controls is both their stacking and their Tab order.
enum class ControlKind { Label, GroupBox, Edit, DropList, CheckBox, PushButton, DefPushButton };

enum ControlFlag : unsigned {
    kNone = 0,
    kTabStop = 1u << 0,
    kDigitsOnly = 1u << 1, // the keyboard and the clipboard give 0 to 9 only
    kDisabled = 1u << 2,
    kTwoState = 1u << 3, // a check box that toggles itself between on and off
    kVScroll = 1u << 4,  // a list with a vertical scroll bar
};

constexpr unsigned operator|(ControlFlag a, ControlFlag b) {
    return static_cast<unsigned>(a) | static_cast<unsigned>(b);
}
constexpr unsigned operator|(unsigned a, ControlFlag b) {
    return a | static_cast<unsigned>(b);
}

struct ControlTemplate {
    int nId;                 // IDC_STATIC for labels and group boxes
    std::string_view symbol; // empty where the control has no number
    ControlKind kind;
    std::string_view text;
    int x, y, cx, cy; // dialog units
    unsigned flags;
    int nBuddy = 0; // for a label: the control it names
    std::span<const std::string_view> items = {};
    // What assistive technology calls a box that no label names; a labelled box is
    // called by its label.
    std::string_view accessibleName = {};
    // The context in which the items are translated: what they name.
    std::string_view itemContext = {};
};

// What a control is for, in a sentence or two: a tooltip on the desktop, a title and a
// line of the help panel on the page.
struct ControlHelp {
    int nId;
    std::string_view text;
};

enum DialogStyle : unsigned {
    kPopup = 0, // a caption, a system menu and a modal frame
    kMinimizeBox = 1u << 0,
    kAppWindow = 1u << 1, // its own taskbar entry
};

struct DialogTemplate {
    int nId;
    std::string_view symbol;
    std::string_view caption;
    unsigned style;
    int cx, cy; // dialog units
    std::string_view fontFamily;
    int nPointSize;
    std::span<const ControlTemplate> controls;
    std::span<const ControlHelp> help = {}; // in the order a reader meets the controls
    // The context in which the caption, the controls' texts and names and the help are
    // translated (translation/translate.h): the texts are written in English.
    std::string_view context = {};
};

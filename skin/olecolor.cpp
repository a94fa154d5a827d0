// Colour integers of the skinned controls: a packed 0x00BBGGRR colour or a system colour number.
#include "olecolor.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

constexpr quint32 SystemColourFlag = 0x80000000u;
constexpr quint32 SystemColourIndexMask = 0x00FFFFFFu;

// Where each system colour number comes from in the palette. The window frame (6) and the 3D dark
// shadow (21) use Shadow, which is black or nearly so in every stock palette, as the frame always
// was. Number 25 was never assigned; it and numbers past the table read as window text, so a
// stray value still gives a visible colour.
struct SystemColourRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr std::array<SystemColourRole, 31> systemColourRoles{{
    {QPalette::Active, QPalette::Midlight},        // 0 scroll bar
    {QPalette::Active, QPalette::Dark},            // 1 desktop
    {QPalette::Active, QPalette::Highlight},       // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},     // 3 inactive caption
    {QPalette::Active, QPalette::Window},          // 4 menu
    {QPalette::Active, QPalette::Base},            // 5 window
    {QPalette::Active, QPalette::Shadow},          // 6 window frame
    {QPalette::Active, QPalette::WindowText},      // 7 menu text
    {QPalette::Active, QPalette::WindowText},      // 8 window text
    {QPalette::Active, QPalette::HighlightedText}, // 9 caption text
    {QPalette::Active, QPalette::Button},          // 10 active border
    {QPalette::Active, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Mid},             // 12 application workspace
    {QPalette::Active, QPalette::Highlight},       // 13 highlight
    {QPalette::Active, QPalette::HighlightedText}, // 14 highlighted text
    {QPalette::Active, QPalette::Button},          // 15 button face
    {QPalette::Active, QPalette::Dark},            // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},    // 17 grey text
    {QPalette::Active, QPalette::ButtonText},      // 18 button text
    {QPalette::Disabled, QPalette::Text},          // 19 inactive caption text
    {QPalette::Active, QPalette::Light},           // 20 button highlight
    {QPalette::Active, QPalette::Shadow},          // 21 3D dark shadow
    {QPalette::Active, QPalette::Midlight},        // 22 3D light
    {QPalette::Active, QPalette::ToolTipText},     // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},     // 24 tooltip background
    {QPalette::Active, QPalette::WindowText},      // 25 unassigned
    {QPalette::Active, QPalette::Link},            // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},       // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},     // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},       // 29 menu highlight
    {QPalette::Active, QPalette::Window},          // 30 menu bar
}};

constexpr SystemColourRole fallbackRole{QPalette::Active, QPalette::WindowText};

} // namespace

QColor oleColor(qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    if (bits & SystemColourFlag) {
        const quint32 index = bits & SystemColourIndexMask;
        const SystemColourRole entry
            = index < systemColourRoles.size() ? systemColourRoles[index] : fallbackRole;
        return QGuiApplication::palette().color(entry.group, entry.role);
    }
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

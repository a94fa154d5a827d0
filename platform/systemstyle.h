// The desktop's own style, which leaves the menu bar's overflow icon unread until it is shown.
#pragma once

#include <QProxyStyle>

// Draws everything as the desktop's style does. One difference: the icon of the button a menu
// bar shows when its menus do not fit is read only when that button is first painted. Reading
// it means decoding a picture file, for which Qt first loads every image plugin it can find;
// the game's menu bar always fits, so the button is never shown.
class SystemStyle : public QProxyStyle {
    Q_OBJECT

public:
    SystemStyle(); // the style the application would pick by itself

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

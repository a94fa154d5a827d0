// A font a widget is given at once but lays its text out in only when it is first shown.
#pragma once

#include <QObject>

class QFont;
class QWidget;

class FontWhenShown : public QObject {
    Q_OBJECT

public:
    // Gives widget the font: widget->font() answers it from now on. While the widget has not been
    // shown, it is not told of the change, so a text control does not lay out its text in the
    // font, which would make Qt load the face; it is told when first shown. For controls that may
    // never be shown, such as fields that only hold the game's workings. The face of one of the
    // game's own fonts (UiFonts) is loaded then too.
    static void apply(QWidget* widget, const QFont& font);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FontWhenShown(QWidget* widget);

    bool untold_ = false; // a font change the widget has not heard of yet
};

// Captions that fit their controls whatever face the machine finds for the designed one.
#include "captionfit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

namespace CaptionFit {
namespace {

// Smaller than this a caption would be no longer legible: the widest texts are drawn so.
constexpr int SmallestPixels = 6;

bool allFit(const QFontMetrics& metrics, const QStringList& texts, int room)
{
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > room)
            return false;
    return true;
}

} // namespace

QFont fitted(const QWidget& widget, const QStringList& texts, int room)
{
    const QFont own = widget.font();
    // The faces the windows are drawn for keep their designed size: their captions were laid out
    // for them (and a platform that measures them a pixel wider, as Qt's offscreen one under
    // Wine does, must not shrink them).
    if (QFontInfo(own).family().compare(own.family(), Qt::CaseInsensitive) == 0)
        return own;
    if (allFit(widget.fontMetrics(), texts, room))
        return own;
    QFont smaller = own;
    for (int pixels = QFontInfo(own).pixelSize() - 1; pixels >= SmallestPixels; --pixels) {
        smaller.setPixelSize(pixels);
        // Measured at the widget's own font resolution, as it will draw the text.
        if (allFit(QFontMetrics(smaller, &widget), texts, room))
            return smaller;
    }
    return smaller;
}

void fit(QWidget* widget, const QStringList& texts, int room)
{
    const QFont font = fitted(*widget, texts, room);
    if (font != widget->font())
        widget->setFont(font);
}

} // namespace CaptionFit

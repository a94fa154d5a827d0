// The desktop's own style, which leaves the menu bar's overflow icon unread until it is shown.
#include "systemstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// An icon that asks the desktop's style for its pictures the first time anything is asked of it,
// and from then on answers as that icon.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which)
    {
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // `size` is in device pixels; the icon is asked in its own terms, as its engine would be.
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }

    QIconEngine* clone() const override
    {
        auto* copy = new DeferredIconEngine(style_, which_);
        copy->read_ = read_;
        copy->icon_ = icon_;
        return copy;
    }

    QString key() const override { return QStringLiteral("QuorvaneDeferredIcon"); }

private:
    const QIcon& icon()
    {
        if (!read_) {
            read_ = true;
            // The style that made it, or whichever the application has now if that one is gone.
            const QStyle* style = style_ ? style_.data() : QApplication::style();
            if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
                style = proxy->baseStyle();
            icon_ = style->standardIcon(which_);
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    bool read_ = false;
    QIcon icon_;
};

} // namespace

SystemStyle::SystemStyle() = default;

QIcon SystemStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton: return QIcon(new DeferredIconEngine(this, icon));
    default: return QProxyStyle::standardIcon(icon, option, widget);
    }
}

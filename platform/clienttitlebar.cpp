// The title bar a window draws itself on Wayland, with only the buttons the window offers.
#include "clienttitlebar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QToolButton>
#include <QWindow>

namespace {

// Both heights are in pixels, and the other sizes follow from them: a button is 4 less than its
// bar, so 20 or 14 square, and the main window's icon 8 less, so 16.
constexpr int MainHeight = 24;
constexpr int ToolHeight = 18;
constexpr int Padding = 6;

int barHeight(ClientTitleBar::Kind kind)
{
    return kind == ClientTitleBar::Kind::Tool ? ToolHeight : MainHeight;
}

// A button's glyph, drawn in the bar's ink: a cross to close, a low bar to minimise.
QIcon glyph(bool cross, int side, const QColor& ink)
{
    // Twice the pixels at a device pixel ratio of 2: the painter still works in units of `side`,
    // and the glyph stays sharp on a display scaled to 2.
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    // For a side of 20 the inset is 5.6, which leaves a box 8.8 across for the strokes.
    const qreal inset = side * 0.28;
    const QRectF box(inset, inset, side - 2 * inset, side - 2 * inset);
    if (cross) {
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
    } else {
        painter.drawLine(QPointF(box.left(), box.bottom()), box.bottomRight());
    }
    return QIcon(pixmap);
}

} // namespace

bool ClientTitleBar::wanted()
{
    // A prefix match, so variants such as "wayland-egl" count too.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Returns null and leaves the window untouched where no bar is wanted. Otherwise the window owns
// the bar as its child. Without a layout, call it once the controls are placed and the size is
// set: only children present now move down.
ClientTitleBar* ClientTitleBar::install(QWidget* window, Kind kind)
{
    if (!wanted() || !window)
        return nullptr;
    // The window's type alone: Qt drops the frameless hint beside title-bar hints.
    window->setWindowFlags((window->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    auto* bar = new ClientTitleBar(window, kind);
    const int height = barHeight(kind);
    // A layout would undo any move of its children, so the room comes from a larger top margin.
    if (QLayout* layout = window->layout()) {
        QMargins margins = window->contentsMargins();
        margins.setTop(margins.top() + height);
        window->setContentsMargins(margins);
        layout->invalidate();
    } else {
        // Children that are windows themselves are passed over, since their position is not
        // relative to this one. In the options dialog a check box at y 16 goes to 34.
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != bar && !child->isWindow())
                child->move(child->pos() + QPoint(0, height));
        // Equal limits mean a fixed size, which grows by the bar so the lowest controls are not
        // cut off: 293 x 199 becomes 293 x 217.
        if (window->minimumSize() == window->maximumSize())
            window->setFixedSize(window->minimumSize() + QSize(0, height));
    }
    bar->setGeometry(0, 0, window->width(), height);
    bar->raise();
    return bar;
}

ClientTitleBar::ClientTitleBar(QWidget* window, Kind kind) : QWidget(window), kind_(kind)
{
    setObjectName(QStringLiteral("clientTitleBar"));
    // Qt no longer clears the background first, so paintEvent() must fill the whole bar.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int side = barHeight(kind) - 4;
    const QColor ink = palette().color(QPalette::WindowText);
    auto makeButton = [&](bool cross, const QString& name) {
        auto* button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(glyph(cross, side, ink));
        button->setIconSize(QSize(side, side));
        button->setFixedSize(side, side);
        button->setAccessibleName(name);
        return button;
    };
    // A tool bar leaves minimize_ null, and the methods that use it test for that.
    if (kind == Kind::Main) {
        minimize_ = makeButton(false, QStringLiteral("Riduci a icona"));
        connect(minimize_, &QToolButton::clicked, window, &QWidget::showMinimized);
    }
    close_ = makeButton(true, QStringLiteral("Chiudi"));
    connect(close_, &QToolButton::clicked, window, &QWidget::close);
    window->installEventFilter(this);
    // Provisional, as the bar has its default size here; the window's Resize event places the
    // buttons again.
    placeButtons();
}

bool ClientTitleBar::offersMinimize() const
{
    return minimize_ != nullptr;
}

QSize ClientTitleBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), barHeight(kind_)};
}

QRect ClientTitleBar::iconPlace() const
{
    // The main window shows its icon; a dialog and a message box have none.
    if (kind_ != Kind::Main || window()->windowIcon().isNull())
        return {};
    const int side = height() - 8;
    return {Padding, (height() - side) / 2, side, side};
}

QRect ClientTitleBar::titleRoom() const
{
    const QRect icon = iconPlace();
    // QRect::right() is the last column inside, hence the + 1: an icon at 6, 16 wide, puts the
    // title at 28.
    const int left = icon.isNull() ? Padding : icon.right() + 1 + Padding;
    const int right = (minimize_ ? minimize_ : close_)->x() - Padding;
    // In a window too narrow for a title the width stops at 0 instead of going negative.
    return {left, 0, qMax(0, right - left), height()};
}

void ClientTitleBar::placeButtons()
{
    const int side = close_->width();
    const int top = (height() - side) / 2;
    // Placed from the right edge: in a main bar 400 wide, close stands at 378 and minimise at 356.
    close_->move(width() - 2 - side, top);
    if (minimize_)
        minimize_->move(close_->x() - 2 - side, top);
}

void ClientTitleBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(),
                     palette()
                         .color(active ? QPalette::Active : QPalette::Inactive, QPalette::Window)
                         .darker(active ? 112 : 104));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    painter.setPen(
        palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect icon = iconPlace();
    if (!icon.isNull())
        window()->windowIcon().paint(&painter, icon);
    painter.setFont(font());
    painter.drawText(titleRoom(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     window()->windowTitle());
}

void ClientTitleBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // A Wayland client cannot position its own window, so the compositor carries out the drag.
        // The handle is null until the native window exists.
        if (QWindow* handle = window()->windowHandle())
            handle->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool ClientTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    // The bar is in no layout, so it follows the window's width from here. paintEvent() reads
    // title, icon and active state from the window, so a change to one needs only a repaint.
    if (watched == window()) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(0, 0, window()->width(), height());
            placeButtons();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange: update(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

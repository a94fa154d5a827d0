// Saves enlarged pictures of the skinned controls for a person to look at; tests never read them.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

inline void saveSkinShot(QWidget& widget, const QString& name)
{
    constexpr int Zoom = 4; // big enough to judge single pixels
    const QString folder = QStringLiteral("/tmp/skin-shots");
    QDir().mkpath(folder);
    const QImage image = widget.grab().toImage();
    image.scaled(image.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

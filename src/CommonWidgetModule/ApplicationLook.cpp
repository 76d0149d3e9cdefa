#include "ApplicationLook.h"

#include "PlaceholderInk.h"

#include <QApplication>
#include <QFile>

QFont ApplicationLook::baseFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    return font;
}

bool ApplicationLook::apply()
{
    // The font goes to the application, not into the style sheet: a sheet's
    // font size would override every font a widget is given.
    QApplication::setFont(baseFont());
    PlaceholderInk::install();
    QFile sheet(QStringLiteral(":/qss/oda740"));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

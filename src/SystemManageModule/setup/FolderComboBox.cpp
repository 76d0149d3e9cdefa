#include "FolderComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

FolderComboBox::FolderComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &path) { setToolTip(path); });
}

QString FolderComboBox::shownText() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // The style draws the entry one pixel in from either side of the field.
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, field.width() - 2);
}

void FolderComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the entry elided.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

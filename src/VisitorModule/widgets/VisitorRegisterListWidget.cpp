/*
 * Shows face captures as a scrolling column of icons. Both add methods build a RegisterIcon on
 * m_content and hand it to append, which enforces the limit, sizes the content and places the
 * icons. The scroll area does not size its content itself, so append and resizeEvent have to.
 */
#include "VisitorRegisterListWidget.h"

#include "RegisterIcon.h"
#include "WidgetStyles.h"

#include <QScrollArea>

VisitorRegisterListWidget::VisitorRegisterListWidget(QWidget *parent) : QWidget(parent)
{
    setFixedWidth(232);
    setAutoFillBackground(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{ border:1px solid #dce4eb; }")
                            + WidgetStyles::thinVerticalScrollBar());
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("widget"));
    m_content->setMinimumHeight(800);
    m_content->setStyleSheet(QStringLiteral("QWidget#widget{color:red;background:url();font-size:13px}"));
    m_scroll->setWidget(m_content);
}

void VisitorRegisterListWidget::addCaptureFile(const QString &timeText, const QString &picturePath)
{
    append(new RegisterIcon(timeText, picturePath, m_content));
}

void VisitorRegisterListWidget::addCaptureData(const QString &timeText, const char *jpeg, int bytes)
{
    // Built without a picture, so a null buffer or a length of zero or less still leaves an entry
    // with its time.
    auto *icon = new RegisterIcon(QString(), QString(), m_content);
    // A copy: the decode outlives the caller's buffer.
    if (jpeg && bytes > 0)
        icon->setPictureData(QByteArray(jpeg, bytes));
    icon->setTimeText(timeText);
    append(icon);
}

void VisitorRegisterListWidget::append(RegisterIcon *icon)
{
    // A child added to a parent already on screen stays hidden until shown.
    icon->show();
    m_entries.append(icon);
    // The 21st capture deletes the oldest; arrangeIcons then moves the remaining ones up.
    if (m_entries.size() > MaxEntries)
        delete m_entries.takeFirst();
    m_content->resize(width(), 190 * m_entries.size() + 10);
    arrangeIcons();
}

void VisitorRegisterListWidget::arrangeIcons()
{
    // Entry i sits at 190 * i + 5, so the third one starts at 385.
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->move(6, 190 * i + 5);
}

void VisitorRegisterListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_content->resize(width(), qMax(m_content->minimumHeight(), 210 * m_entries.size()));
    m_scroll->resize(size());
}

/*
 * Frames the picture search and the history search as two tabs inside a frameless dialog. The
 * dialog watches its background widget through an event filter, which both paints the frame and
 * swallows Escape. Language changes enter at translateLanguage(), which sets the tab texts and
 * passes the call on to both pages.
 */
#include "VerificationTabDialog.h"

#include "VerifyHistorySearchWidget.h"
#include "VerifyPicCompareWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

VerificationTabDialog::VerificationTabDialog(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("tabbgwidget"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setStyleSheet(QStringLiteral("QWidget#tabbgwidget{ background:#ffffff; border:1px solid #c8c9cc; }"));
    m_background->installEventFilter(this);
    auto *row = new QHBoxLayout(m_background);
    row->setContentsMargins(1, 1, 1, 1);
    m_tabs = new QTabWidget(m_background);
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab{ width:102px; height:35px; text-align:left; color:#777777; background:#f2f6fc; border:none; }"
        "QTabBar::tab:hover{ color:#000000; }"
        "QTabBar::tab:selected{ color:#32B334; border-top:2px solid #32B334; background:#ffffff; }"
        "QTabWidget::pane{ border:none; border-top:1px solid #dce4eb; }"));
    m_picture = new VerifyPicCompareWidget(m_tabs);
    m_history = new VerifyHistorySearchWidget(m_tabs);
    // The tabs are added without text; translateLanguage() names them by index, so this order must
    // match the one there.
    m_tabs->addTab(m_picture, QString());
    m_tabs->addTab(m_history, QString());
    row->addWidget(m_tabs);
    outer->addWidget(m_background);
    translateLanguage();
}

void VerificationTabDialog::translateLanguage()
{
    m_tabs->setTabText(0, tr("picture"));
    m_tabs->setTabText(1, tr("history"));
    m_picture->translateLanguage();
    m_history->translateLanguage();
}

bool VerificationTabDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_background) {
        // A key press that a child leaves unhandled travels up through its parents. Stopping
        // Escape here keeps it from reaching QDialog, which would close on it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        if (event->type() == QEvent::Paint) {
            // The styled background and border first, then the strip behind the tabs.
            QStyleOption option;
            option.initFrom(m_background);
            QPainter p(m_background);
            m_background->style()->drawPrimitive(QStyle::PE_Widget, &option, &p, m_background);
            // Both corners are inside the rectangle, so the strip covers rows 1 to 35 and, at a
            // width of 800, columns 1 to 798, leaving the 1-pixel border visible.
            p.fillRect(QRect(QPoint(1, 1), QPoint(m_background->width() - 2, 35)), QColor(QStringLiteral("#f2f6fc")));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

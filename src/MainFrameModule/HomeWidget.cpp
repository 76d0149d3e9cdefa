/*
 * Builds a page from a content area above a status bar and passes their signals on. The
 * constructor does all the work: it creates the two child widgets, lays them out and connects each
 * of their signals listed here to a signal of the page. Code outside can therefore connect to the
 * page alone, without knowing which child a request came from.
 */
#include "HomeWidget.h"

#include "BottomWidget.h"
#include "ContentWidget.h"

#include <QVBoxLayout>

HomeWidget::HomeWidget(QWidget *parent, int sysLayout) : QWidget(parent)
{
    // Qt::Dialog makes this a window of its own even when a parent is given; the frameless hint
    // removes the system's title bar and border.
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    resize(1024, 670);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *centre = new QWidget(this);
    // Style sheets and findChild() select by object name, so a rename has to be matched wherever
    // the name is used.
    centre->setObjectName(QStringLiteral("center_widget"));
    centre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(5, 5, 5, 5);
    centreLayout->setSpacing(0);
    // The layout number goes on unchanged, a negative one included. The parent owns the widget:
    // deleting the page deletes centre and, with it, the content.
    m_content = new ContentWidget(centre, sysLayout);
    m_content->setObjectName(QStringLiteral("content_widget"));
    centreLayout->addWidget(m_content);
    outer->addWidget(centre);

    m_bottom = new BottomWidget(this);
    // The bar keeps its preferred height at the bottom edge, while the expanding centre widget
    // takes the height that is left.
    outer->addWidget(m_bottom, 0, Qt::AlignBottom);

    // Signals are connected straight to signals, so no slot runs in between. A new request from
    // the content area needs a signal in both classes and a line here.
    connect(m_content, &ContentWidget::showRealMonitorDlg, this, &HomeWidget::showRealMonitorDlg);
    connect(m_content, &ContentWidget::showEventCenterDlg, this, &HomeWidget::showEventCenterDlg);
    connect(m_content, &ContentWidget::showRecordPlaybackDlg, this, &HomeWidget::showRecordPlaybackDlg);
    connect(m_content, &ContentWidget::showEventDealwithDlg, this, &HomeWidget::showEventDealwithDlg);
    connect(m_content, &ContentWidget::showPlanningConfigDlg, this, &HomeWidget::showPlanningConfigDlg);
    connect(m_content, &ContentWidget::showResourseConfigDlg, this, &HomeWidget::showResourseConfigDlg);
    connect(m_content, &ContentWidget::showVistorDlg, this, &HomeWidget::showVistorDlg);
    connect(m_content, &ContentWidget::showProfileDlg, this, &HomeWidget::showProfileDlg);
    connect(m_content, &ContentWidget::showRealtimeFaceVerifyDialog, this,
            &HomeWidget::showRealtimeFaceVerifyDialog);
    connect(m_content, &ContentWidget::showSearchFaceVerifyDialog, this, &HomeWidget::showSearchFaceVerifyDialog);
    connect(m_content, &ContentWidget::showUserManageDlg, this, &HomeWidget::showUserManageDlg);
    connect(m_content, &ContentWidget::showBasicSetupDlg, this, &HomeWidget::showBasicSetupDlg);
    connect(m_content, &ContentWidget::showSlaveSetup, this, &HomeWidget::showSlaveSetup);
    connect(m_content, &ContentWidget::showVersionSetupDlg, this, &HomeWidget::showVersionSetupDlg);
    connect(m_bottom, &BottomWidget::onClickedTotal, this, &HomeWidget::onClickedTotal);
    connect(m_bottom, &BottomWidget::onClickedAlarm, this, &HomeWidget::onClickedAlarm);
    connect(m_bottom, &BottomWidget::onClickedImportant, this, &HomeWidget::onClickedImportant);
    connect(m_bottom, &BottomWidget::onClickedNormal, this, &HomeWidget::onClickedNormal);
    connect(m_bottom, &BottomWidget::onClickedNotice, this, &HomeWidget::onClickedNotice);
}

#include "SlaveUi.h"

#include "PushButton.h"
#include "SlaveManage.h"
#include "SlaveTable.h"
#include "Theme.h"
#include "ZMessageBox.h"
#include "ZTabTitle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

SlaveUi::SlaveUi(SlaveManage *manager, QWidget *parent) : DropShadowWidget(parent), m_manager(manager)
{
    setMinimumSize(352, 288);
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    m_icon = new QLabel(this);
    m_icon->setGeometry(5, 5, 30, 30);
    const QPixmap icon(QStringLiteral(":/slave/slave_icon_big"));
    if (!icon.isNull())
        m_icon->setPixmap(icon.scaled(30, 30));
    m_title = new QLabel(tr("Sub-station Config"), this);
    m_title->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    m_title->setGeometry(50, 5, 110, 35);

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_return = new PushButton(this);
    m_return->setPicName(QStringLiteral(":/sysButton/returntowidget"));
    m_return->setToolTip(tr("Return"));
    m_max = new PushButton(this);
    m_max->setPicName(QStringLiteral(":/sysButton/max"));
    m_max->setToolTip(tr("Max"));
    m_close = new PushButton(this);
    m_close->setPicName(QStringLiteral(":/sysButton/close"));
    m_close->setToolTip(tr("Close"));
    if (!Theme::instance()->isDefaultSkin())
        onSlotChangedSkin(false);
    m_tabs = new ZTabTitle(this);
    m_tabs->setTabCount(1);
    m_tabs->setTabText(0, tr("Sub-station"));
    m_table = new SlaveTable(m_manager, this);
    m_add = new QPushButton(tr("Add"), this);
    m_delete = new QPushButton(tr("Delete"), this);
    for (QPushButton *b : {m_add, m_delete}) {
        b->setFixedSize(72, 24);
        b->setStyleSheet(QStringLiteral("QPushButton{ background-color:#ffffff;border:1px solid lightgray; }"
                                        "QPushButton:hover{ border:1px solid lightgreen; }"
                                        "QPushButton:pressed{ border:1px solid blue; }"));
    }
    m_layout->addWidget(m_tabs);
    m_layout->addWidget(m_table);
    for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_close, m_max, m_return})
        w->hide();

    connect(m_add, &QPushButton::clicked, this, &SlaveUi::onAddClicked);
    connect(m_delete, &QPushButton::clicked, this, &SlaveUi::onDeleteClicked);
    connect(m_close, &QPushButton::clicked, this, &SlaveUi::closeClicked);
    connect(m_max, &QPushButton::clicked, this, &SlaveUi::minAndMaxClicked);
    connect(m_return, &QPushButton::clicked, this, &SlaveUi::returnToParentSlot);
    connect(Theme::instance(), &Theme::changedToDefaultSkin, this, &SlaveUi::onSlotChangedSkin);
}

void SlaveUi::detachFromMainWindow()
{
    m_detached = true;
    m_maximised = false;
    updateTitleBar();
}

void SlaveUi::attachToMainWindow()
{
    m_detached = false;
    m_maximised = false;
    updateTitleBar();
}

void SlaveUi::updateTitleBar()
{
    m_layout->setContentsMargins(0, m_detached ? 40 : 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{m_icon, m_title, m_close, m_max, m_return})
        w->setVisible(m_detached);
    if (!m_detached)
        return;
    int x = width();
    for (PushButton *b : {m_close, m_max, m_return}) {
        x -= b->width();
        b->move(x, 0);
    }
}

void SlaveUi::onAddClicked()
{
    m_table->startWizard(SlaveManage::AddMode);
}

void SlaveUi::onDeleteClicked()
{
    const QList<int> ids = m_table->checkedIds();
    if (ids.isEmpty())
        return;
    if (ZMessageBox::showMessage(tr("Delete the checked sub-stations?"), ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    for (int id : ids)
        m_table->onDeleteSlave(id);
}

void SlaveUi::closeClicked()
{
    m_maximised = false;
    emit closeWindow();
}

void SlaveUi::minAndMaxClicked()
{
    const bool defaultSkin = Theme::instance()->isDefaultSkin();
    m_maximised = !m_maximised;
    if (m_maximised) {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/restore") : QStringLiteral(":/skin_sysButton/restore"));
        m_max->setToolTip(tr("Restore"));
        showFullScreen();
    } else {
        m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
        m_max->setToolTip(tr("Max"));
        showNormal();
    }
}

void SlaveUi::returnToParentSlot()
{
    m_maximised = false;
    emit returnToWidget();
}

void SlaveUi::onSlotChangedSkin(bool defaultSkin)
{
    m_return->setPicName(defaultSkin ? QStringLiteral(":/sysButton/returntowidget")
                                     : QStringLiteral(":/skin_sysButton/dragreturn"));
    m_max->setPicName(defaultSkin ? QStringLiteral(":/sysButton/max") : QStringLiteral(":/skin_sysButton/max"));
    update();
}

void SlaveUi::mouseMoveEvent(QMouseEvent *event)
{
    if (m_detached && !m_maximised)
        DropShadowWidget::mouseMoveEvent(event);
    else
        event->ignore();
}

void SlaveUi::resizeEvent(QResizeEvent *event)
{
    DropShadowWidget::resizeEvent(event);
    updateTitleBar();
    m_add->move(width() - 87, 5 + (m_detached ? 40 : 0));
    m_delete->move(width() - 169, 5 + (m_detached ? 40 : 0));
}

void SlaveUi::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_detached)
        return;
    Theme *theme = Theme::instance();
    if (theme->isDefaultSkin()) {
        p.fillRect(0, 0, width(), 40, theme->themeColor());
    } else {
        const QPixmap skin = theme->skinPixmap(true);
        if (!skin.isNull())
            p.drawPixmap(rect(), skin);
    }
}

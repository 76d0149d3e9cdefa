/*
 * Builds the map page: a splitter with the map view and the channel tree, above a bar of mode and
 * edit buttons. Edit buttons call the view's slots directly, while the two mode buttons go through
 * this widget because a mode change touches both the view and the bar. Whether the view has a map
 * decides if the mode buttons show; the view reports that by signal, and the constructor and
 * resetMap() also ask for it.
 */
#include "EMapMainWidget.h"

#include "CSearchTree.h"
#include "EMapGraphicsView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Tree kind 3: groups with their video channels only.
const int kChannelTree = 3;

}  // namespace

EMapMainWidget::EMapMainWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    resize(1024, 670);
    m_view = new EMapGraphicsView(this);
    auto *panel = new QWidget(this);
    panel->setFixedWidth(200);
    m_tree = new CSearchTree(panel);
    m_tree->setDragEnabled(true);
    m_tree->setTreeType(kChannelTree);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_tree);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(m_view);
    m_splitter->addWidget(panel);
    m_splitter->setHandleWidth(5);
    // Handle 1 lies between the view and the panel; disabling it stops the user from dragging that
    // boundary.
    m_splitter->handle(1)->setEnabled(false);
    m_splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *bar = new QWidget(this);
    bar->setStyleSheet(QStringLiteral("QWidget{ background:#ffffff; }"));
    auto *barLayout = new QHBoxLayout(bar);
    m_viewMode = new QPushButton(bar);
    m_editMode = new QPushButton(bar);
    barLayout->addWidget(m_viewMode);
    barLayout->addWidget(m_editMode);
    barLayout->addStretch();
    // Position in m_editButtons is the only link between a button, its text in translateLanguage()
    // and its slot below, so the three must change together: index 2 is labelled "Delete map" and
    // calls onSlotDelMap.
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(bar);
        barLayout->addWidget(b);
        m_editButtons << b;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_splitter);
    layout->addWidget(bar, 0, Qt::AlignBottom);

    translateLanguage();
    const QString style = QStringLiteral(
        "QPushButton{min-width:80px; min-height:25px; border:1px solid #888888; border-radius: 3;color:#383838;"
        "background:#c8c9cd; }QPushButton::hover{ color:#333333;background:#888888; }");
    m_viewMode->setStyleSheet(style);
    m_editMode->setStyleSheet(style);
    for (QPushButton *b : qAsConst(m_editButtons))
        b->setStyleSheet(style);

    connect(m_viewMode, &QPushButton::clicked, this, &EMapMainWidget::onClickedPreviewMap);
    connect(m_editMode, &QPushButton::clicked, this, &EMapMainWidget::onClickedEditMap);
    connect(m_editButtons[0], &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotDelDevice);
    connect(m_editButtons[1], &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotModMap);
    connect(m_editButtons[2], &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotDelMap);
    connect(m_editButtons[3], &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotAddHotzone);
    connect(m_editButtons[4], &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotModHotzone);
    connect(m_editButtons[5], &QPushButton::clicked, m_view, &EMapGraphicsView::onSlotDelHotzone);
    connect(m_view, &EMapGraphicsView::signalMapIsNull, this, &EMapMainWidget::onMapIsNull);

    setEditButtonsVisible(false);
    // The view was constructed before signalMapIsNull was connected, so nothing it emitted by then
    // reached this widget; its state is read here instead.
    if (m_view->isMapNull()) {
        onClickedPreviewMap();
        m_viewMode->hide();
        m_editMode->hide();
    }
}

void EMapMainWidget::translateLanguage()
{
    m_viewMode->setText(tr("View model"));
    m_editMode->setText(tr("Edit model"));
    const QStringList texts{tr("Delete device"), tr("Edit map"),     tr("Delete map"),
                            tr("Add hotzone"),   tr("Edit hotzone"), tr("Delete hotzone")};
    for (int i = 0; i < m_editButtons.size(); ++i)
        m_editButtons[i]->setText(texts.at(i));
}

void EMapMainWidget::resetMap()
{
    m_view->onSlotResetMap();
    // Brings the bar in line with the view even if the reset emitted no signal, and ends edit
    // mode.
    onMapIsNull(m_view->isMapNull());
}

void EMapMainWidget::setEditButtonsVisible(bool visible)
{
    for (QPushButton *b : qAsConst(m_editButtons))
        b->setVisible(visible);
}

void EMapMainWidget::onClickedPreviewMap()
{
    m_view->clearSelection();
    m_view->setPanEnabled(true);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditButtonsVisible(false);
    m_view->setEditMode(false);
    // Emitted on the view's behalf, so its listeners also hear of each return to view mode,
    // including those through onMapIsNull().
    emit m_view->signalEmapChanged();
}

void EMapMainWidget::onClickedEditMap()
{
    // With panning off, the scroll bars forced on here still give a way to move over the map.
    m_view->setPanEnabled(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditButtonsVisible(true);
    m_view->setEditMode(true);
}

void EMapMainWidget::onMapIsNull(bool none)
{
    // Runs for both values, so a report that a map exists also drops the page out of edit mode
    // before the mode buttons are shown.
    onClickedPreviewMap();
    if (none) {
        m_viewMode->hide();
        m_editMode->hide();
        setEditButtonsVisible(false);
    } else {
        m_viewMode->show();
        m_editMode->show();
    }
}

void EMapMainWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#f1f1f1")));
}

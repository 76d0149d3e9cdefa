/*
 * Assembles the pad and a panel of five foldable boxes, and spreads the selected camera to them. A
 * channel key arrives through presetPointMsg or a direct call of its slot, is split into device
 * and channel, and is then passed to each part that sends commands. The parts share one port but
 * do their own work; the one link between them set up here is the cruise box given to the presets.
 */
#include "PtzOperateWidget.h"

#include "ChannelKey.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzLineScanWidget.h"
#include "PtzPictures.h"
#include "TaskBox.h"
#include "TaskPanel.h"
#include "TaskPanelScheme.h"
#include "TrackLocusWidget.h"

#include <QBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

PtzOperateWidget::PtzOperateWidget(QWidget *parent, PtzPort *port, PtzTimerSource *timers)
    : LiveSidePanel(parent)
{
    PtzPictures::init();
    m_pad = new PtzBasicWidget(this, port);
    m_panel = new TaskPanel(this);
    m_panel->setFixedWidth(200);
    m_panel->setScheme(TaskPanelScheme::defaultScheme());
    // The box contents start without a parent. Adding them to a TaskBox layout below reparents
    // them, and from then on the box's body owns them.
    m_presets = new PresetPointWidget(nullptr, port);
    m_cruise = new PointPatroWidget(nullptr, port, timers);
    m_lineScan = new PtzLineScanWidget(nullptr, port);
    m_lineScan->setFixedHeight(30);
    m_tracks = new TrackLocusWidget(nullptr, port);
    m_mouse = new QToolButton;
    m_mouse->setIcon(QIcon(QStringLiteral(":/ptz/mouse")));
    m_mouse->setIconSize(QSize(24, 24));
    m_mouse->setCheckable(true);
    m_mouse->setToolTip(tr("virtual mouse"));
    m_cruise->setControlsEnabled(true);
    // Deleting a preset hands this guard to the preset book, so it must be set before the operator
    // can delete.
    m_presets->setCruiseBox(m_cruise);

    // The row order is the order on screen. Only the preset box starts open.
    const struct { const char *title; QWidget *content; bool folded; } boxes[] = {
        {QT_TRANSLATE_NOOP("PtzOperateWidget", "preset point"), m_presets, false},
        {QT_TRANSLATE_NOOP("PtzOperateWidget", "point patrol"), m_cruise, true},
        {QT_TRANSLATE_NOOP("PtzOperateWidget", "linear scan"), m_lineScan, true},
        {QT_TRANSLATE_NOOP("PtzOperateWidget", "track locus"), m_tracks, true},
        {QT_TRANSLATE_NOOP("PtzOperateWidget", "mouse simulate"), m_mouse, true}};
    for (const auto &b : boxes) {
        TaskBox *box = new TaskBox(tr(b.title), true, m_panel);
        // The tool button keeps its own size, centred at the top; the other contents fill the
        // width of their box.
        if (b.content == m_mouse)
            box->groupLayout()->addWidget(b.content, 0, Qt::AlignHCenter | Qt::AlignTop);
        else
            box->groupLayout()->addWidget(b.content);
        m_panel->addWidget(box);
        // Folding works because each box is created with expandable set to true; otherwise
        // foldMe(true) would return without effect.
        box->foldMe(b.folded);
    }
    m_panel->addStretch();

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addSpacing(5);
    m_layout->addWidget(m_pad, 0, Qt::AlignHCenter);
    m_layout->addSpacing(5);
    // Stretch 1 gives the panel the height that the pad leaves over.
    m_layout->addWidget(m_panel, 1, Qt::AlignHCenter);

    // Emitting the widget's own signal thus has the same effect as calling the slot.
    connect(this, &PtzOperateWidget::presetPointMsg, this, &PtzOperateWidget::presetPointMsgSlot);
    connect(m_mouse, &QToolButton::clicked, this, &PtzOperateWidget::showPTZ);
}

void PtzOperateWidget::setMonitorMode(int monitor)
{
    m_monitor = monitor;
    m_pad->setMonitorMode(monitor);
}

void PtzOperateWidget::presetPointMsgSlot(int channelId)
{
    // Zero or less stands for no camera: the stored ids become 0, the preset list is reloaded for
    // channel 0, and the key is not split.
    if (channelId <= 0) {
        m_device = 0;
        m_channel = 0;
        m_presets->setChannel(0, 0);
        return;
    }
    int device = 0, channel = 0;
    // Device 12, channel 3 arrives as 12 x 10000 + 3 x 10 + 1 = 120031. The last output is not
    // needed here, hence nullptr.
    ChannelKey::SplitChannelKey(channelId, &device, &channel, nullptr);
    m_device = device;
    m_channel = channel;
    m_pad->setChannel(device, channel);
    m_presets->setChannel(device, channel);
    // The cruise box takes the whole key besides its two parts.
    m_cruise->setChannel(device, channel, channelId);
    m_lineScan->setChannel(device, channel);
    m_tracks->setChannel(device, channel);
}

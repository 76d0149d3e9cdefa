/*
 * Builds a small frameless dialog that collects a preset, a dwell time and a speed for one cruise
 * point. setChannel refills the preset list through the editor. Save hands the choice to the
 * editor and, only if it accepts, emits the finished point, resets the boxes and hides; Cancel
 * just resets and hides. Having no window frame, the dialog paints its own border and is moved by
 * dragging with the left mouse button.
 */
#include "AddCruisePointWidget.h"

#include "CruisePathEditor.h"
#include "WidgetTools.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The 18 px of content plus a 1 px border above and below make 20 px, the fixed height the buttons
// get.
const char kButtonSheet[] =
    "QPushButton{border:1px solid lightgray;background:#ffffff;min-height:18px;max-height:18px;padding:0px;}"
    "QPushButton:hover{border:1px solid lightgreen;}"
    "QPushButton:pressed{border:1px solid blue;color:#343434;}";

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    QLabel *l = new QLabel(text, parent);
    l->setFixedSize(110, 20);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

AddCruisePointWidget::AddCruisePointWidget(CruisePathEditor *editor)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_editor(editor)
{
    setFixedSize(280, 200);
    setWindowTitle(tr("Add cruise point"));
    m_presets = new QComboBox(this);
    m_presets->setFixedSize(100, 20);
    m_time = new QSpinBox(this);
    m_time->setFixedSize(100, 20);
    // The same 5 to 99 s that CruiseRunner has as its dwell limits.
    m_time->setRange(5, 99);
    m_speed = new QSpinBox(this);
    m_speed->setFixedSize(100, 20);
    m_speed->setRange(1, 99);
    resetBoxes();
    m_save = new QPushButton(tr("Save"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    for (QPushButton *b : {m_save, m_cancel}) {
        b->setFixedSize(60, 20);
        b->setStyleSheet(QString::fromLatin1(kButtonSheet));
    }

    QVBoxLayout *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 5, 10, 5);
    // QT_TR_NOOP only marks the labels for translation; tr() looks them up when each row is built.
    const struct { const char *label; QWidget *field; } rows[] = {
        {QT_TR_NOOP("Preset Point:"), m_presets}, {QT_TR_NOOP("Cruise Time(S):"), m_time}, {QT_TR_NOOP("Cruise Speed:"), m_speed}};
    for (const auto &r : rows) {
        QHBoxLayout *row = new QHBoxLayout;
        row->addWidget(fieldLabel(tr(r.label), this));
        row->addWidget(r.field);
        row->addStretch();
        outer->addLayout(row);
    }
    QHBoxLayout *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->setContentsMargins(0, 0, 5, 0);
    outer->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &AddCruisePointWidget::saveSlot);
    connect(m_cancel, &QPushButton::clicked, this, &AddCruisePointWidget::cancelSlot);
}

void AddCruisePointWidget::resetBoxes()
{
    m_time->setValue(5);
    m_speed->setValue(30);
}

void AddCruisePointWidget::setChannel(int device, int channel, int key)
{
    m_device = device;
    m_channel = channel;
    m_key = key;
    reloadPresets();
}

void AddCruisePointWidget::reloadPresets()
{
    if (m_device == 0 || m_channel == 0)
        return;
    m_presets->clear();
    // The preset number travels as item data, so saving and removePreset work by number while the
    // operator sees the name.
    for (const PresetPointDBInfo &p : m_editor->presetsOfChannel())
        m_presets->addItem(p.name, p.presetPointId);
    resetBoxes();
}

void AddCruisePointWidget::removePreset(int number)
{
    // findData gives -1 for a number that is not listed, and then nothing changes.
    const int at = m_presets->findData(number);
    if (at >= 0)
        m_presets->removeItem(at);
}

void AddCruisePointWidget::saveSlot()
{
    PRESETPOINTBIND point;
    // With an empty list the number is 0 and the text empty. A refused point leaves the dialog
    // open with its entries, so the operator can change them.
    if (!m_editor->addPoint(m_presets->currentData().toInt(), m_presets->currentText(),
                            m_time->value(), m_speed->value(), &point))
        return;
    emit addPresetPointBind(point);
    resetBoxes();
    hide();
}

void AddCruisePointWidget::cancelSlot()
{
    resetBoxes();
    hide();
}

// hide() in the two slots also comes through this override. The lambda names QWidget::setVisible
// explicitly, as a plain call would enter the override again.
void AddCruisePointWidget::setVisible(bool visible)
{
    // Made without a parent: over the window the operator asked from (the
    // active window may be none without a window manager), not where the
    // window manager puts it, so that its list drops down at its box.
    WidgetTools::SetVisibleCentredOver(this, visible, m_host, [this](bool v) { QWidget::setVisible(v); });
}

void AddCruisePointWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Left, bottom and right edges get a grey line; the 2 px blue strip at the top is drawn last
    // and covers the upper ends of the side lines.
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(169, 172, 175), 1));
    p.drawLine(0, 0, 0, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.fillRect(0, 0, width(), 2, Qt::blue);
}

void AddCruisePointWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_windowAtPress = pos();
        m_mouseAtPress = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void AddCruisePointWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The window follows the mouse's whole way since the press: pressed at (150, 120) with the
    // window at (100, 100), a mouse at (170, 125) puts it at (120, 105).
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(m_windowAtPress + event->globalPos() - m_mouseAtPress);
    QWidget::mouseMoveEvent(event);
}

void AddCruisePointWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

/*
 * Lets the user pick a source day and task and a target day and task, and hands them out as
 * numbers; it copies nothing itself. The combo boxes carry numbers from 1 as item data, which
 * getCopyTask reads, while their texts are set separately so that a language change can replace
 * them. A change of source day disables that day in the target list and moves the target off it.
 * Save only accepts the dialog, so the opener has to fetch the choice. The window has no system
 * frame, so its background and its dragging by the title strip are handled here.
 */
#include "TvWallTaskCopyWidget.h"

#include "ShadowFramePainter.h"
#include "TvWallTaskTableModel.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"

#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The item-flags role of a combo box's model (255): 0 disables an item, 33
// (selectable and enabled) enables it.
enum { ItemFlagsRole = Qt::UserRole - 1, ItemEnabled = Qt::ItemIsSelectable | Qt::ItemIsEnabled };

// Wraps the single current choice as a list, so day 3 becomes {3}. The result has one element in
// every case; a box without a current item would give {0}.
QList<int> dataOf(const QComboBox *list)
{
    return {list->currentData().toInt()};
}

} // namespace

TvWallTaskCopyWidget::TvWallTaskCopyWidget(QWidget *parent)
    : QDialog(parent)
    , m_shadow(QStringLiteral(":/background/shadow"))
    , m_sourceDay(new QComboBox(this))
    , m_sourceTask(new QComboBox(this))
    , m_targetDay(new QComboBox(this))
    , m_targetTask(new QComboBox(this))
    , m_title(new QLabel(this))
    , m_sourceLabel(new QLabel(this))
    , m_targetLabel(new QLabel(this))
    , m_cancel(new QPushButton(this))
    , m_save(new QPushButton(this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint | Qt::Dialog);
    WindowTranslucency::applyTo(this);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(363, 207);
    // Items are added with empty texts and their numbers as data. This has to come before
    // translateLanguage, which can only rename existing items, and before the connections, since
    // adding the first item already changes the current index.
    for (int d = 1; d <= Days; ++d) {
        m_sourceDay->addItem(QString(), d);
        m_targetDay->addItem(QString(), d);
    }
    for (int t = 1; t <= Tasks; ++t) {
        m_sourceTask->addItem(QString(), t);
        m_targetTask->addItem(QString(), t);
    }
    translateLanguage();
    m_title->setFixedHeight(TitleHeight);
    m_title->setAlignment(Qt::AlignCenter);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(50, 0, 50, 0);
    grid->addWidget(m_sourceLabel, 0, 0);
    grid->addWidget(m_sourceDay, 0, 1);
    grid->addWidget(m_sourceTask, 0, 2);
    grid->addWidget(m_targetLabel, 1, 0);
    grid->addWidget(m_targetDay, 1, 1);
    grid->addWidget(m_targetTask, 1, 2);
    m_cancel->setFixedSize(76, 22);
    m_save->setFixedSize(76, 22);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    buttons->addSpacing(20);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(10, 5, 10, 10);
    main->setSpacing(10);
    main->addWidget(m_title);
    main->addStretch();
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(m_save, &QPushButton::clicked, this, &TvWallTaskCopyWidget::onSlotSaveTaskFunc);
    // Qt 5 has an int and a QString overload of currentIndexChanged, so the one meant must be
    // named.
    connect(m_sourceDay, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskCopyWidget::onSlotChangedSourceComboBoxFunc);
    connect(m_sourceTask, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TvWallTaskCopyWidget::onSlotChangedSourceComboBoxFunc);
    // Called directly, so sender() is null and the slot's guard lets it run. Both day lists start
    // at day 1; this disables day 1 as a target and moves the target to day 2.
    onSlotChangedSourceComboBoxFunc(0);
    hide();
}

// Item positions count from 0 and the stored numbers from 1: position 0 holds day 1 and reads
// "Task 1" in the task lists. Only texts change, so the current choices survive a language switch.
void TvWallTaskCopyWidget::translateLanguage()
{
    for (int i = 0; i < Days; ++i) {
        m_sourceDay->setItemText(i, TvWallTaskTableModel::dayName(i));
        m_targetDay->setItemText(i, TvWallTaskTableModel::dayName(i));
    }
    for (int i = 0; i < Tasks; ++i) {
        m_sourceTask->setItemText(i, tr("Task %1").arg(i + 1));
        m_targetTask->setItemText(i, tr("Task %1").arg(i + 1));
    }
    m_title->setText(tr("copy task"));
    m_sourceLabel->setText(tr("source task:"));
    m_targetLabel->setText(tr("target task:"));
    m_cancel->setText(tr("cancel"));
    m_save->setText(tr("save"));
}

void TvWallTaskCopyWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        translateLanguage();
    QDialog::changeEvent(event);
}

// All numbers count from 1. Source day 1, task 2 with target day 3, task 4 gives 1, 2, {3} and
// {4}.
void TvWallTaskCopyWidget::getCopyTask(int &srcday, int &srcplan, QList<int> &dstdays, QList<int> &dstplan) const
{
    srcday = m_sourceDay->currentData().toInt();
    srcplan = m_sourceTask->currentData().toInt();
    dstdays = dataOf(m_targetDay);
    dstplan = dataOf(m_targetTask);
    qDebug() << "TvWallTaskCopyWidget::getCopyTask----" << srcday << srcplan << dstdays << dstplan;
}

void TvWallTaskCopyWidget::onSlotSaveTaskFunc()
{
    accept();
}

// Goes through the whole target list, so the day disabled by an earlier source is enabled again.
// The target moves on every run, even if it already stood on another day. Source day 3 sits at
// index 2 and sends the target to index 3, day 4; day 7 is the last entry, so the target steps
// back to day 6.
void TvWallTaskCopyWidget::onSlotChangedSourceComboBoxFunc(int)
{
    // The source task list reaches this slot too; only the day matters.
    if (sender() && sender() != m_sourceDay)
        return;
    const int day = m_sourceDay->currentData().toInt();
    const int last = m_targetDay->count() - 1;
    for (int i = 0; i <= last; ++i) {
        const QModelIndex item = m_targetDay->model()->index(i, 0);
        if (m_targetDay->itemData(i).toInt() == day) {
            m_targetDay->model()->setData(item, 0, ItemFlagsRole);
            // The source day can never be the target: the target moves on.
            m_targetDay->setCurrentIndex(i < last ? i + 1 : i - 1);
        } else {
            m_targetDay->model()->setData(item, int(ItemEnabled), ItemFlagsRole);
        }
    }
}

// The lambda names QDialog::setVisible because a plain setVisible would come back into this
// override. m_host is a QPointer, so a destroyed host reads as null.
void TvWallTaskCopyWidget::setVisible(bool visible)
{
    // Made without a parent: over the window the operator asked from (the
    // active window may be none without a window manager), so that its
    // lists drop down at their boxes.
    WidgetTools::SetVisibleCentredOver(this, visible, parentWidget() ? parentWidget() : m_host.data(),
                                       [this](bool v) { QDialog::setVisible(v); });
}

void TvWallTaskCopyWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The shadow is drawn only when paintOpaqueFrame has not already painted the frame.
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        ShadowFramePainter::drawShadow(p, m_shadow, width(), height(), ShadowFramePainter::ThinTopBorders);
    auto band = [&p](const QRect &r, const QColor &c) {
        p.setPen(c);
        p.setBrush(c);
        p.drawRect(r);
    };
    // The bands overlap, so their order counts: the white body first, then the title band, the
    // thin line along its lower edge and the button strip. At the minimum height of 207 the
    // strip's corners lie at y 155 and 199.
    band(QRect(5, 3, width() - 9, height() - 9), Qt::white);
    band(QRect(QPoint(5, 3), QPoint(width() - 6, 32)), QColor(236, 245, 251));
    band(QRect(QPoint(5, 31), QPoint(width() - 10, 32)), QColor(232, 247, 241));
    band(QRect(QPoint(5, height() - 52), QPoint(width() - 6, height() - 8)), QColor(240, 240, 240));
}

// A left press in the top 30 pixels starts a drag and stores the grip point relative to the
// window's corner.
void TvWallTaskCopyWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() < TitleHeight) {
        m_dragging = true;
        m_pressX = event->pos().x();
        m_pressY = event->pos().y();
    }
    QDialog::mousePressEvent(event);
}

void TvWallTaskCopyWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Subtracting the grip point keeps the same spot under the cursor: gripped at (40, 10) with
    // the cursor at (540, 310) on screen, the window goes to (500, 300).
    if (m_dragging)
        move(event->globalPos() - QPoint(m_pressX, m_pressY));
    QDialog::mouseMoveEvent(event);
}

void TvWallTaskCopyWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

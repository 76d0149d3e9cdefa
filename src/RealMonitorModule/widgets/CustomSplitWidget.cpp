/*
 * Keeps the working copy of each template as a WndSplit in the UserRole data of its list item.
 * Selecting an item loads its split into the spin boxes and the drawing area; a join, a new row or
 * column count and a reset write the result back to the item at m_current. Saving first pulls in
 * the drawing area's split, then hands the splits of the whole list to CustomSplitSaver. Applying
 * saves first and emits the current split only when that succeeded.
 */
#include "CustomSplitWidget.h"

#include "CustomSplitDrawWidget.h"
#include "CustomSplitModel.h"
#include "CustomSplitSaver.h"
#include "CustomSplitStorage.h"
#include "LiveBridge.h"
#include "LiveMetaTypes.h"
#include "ShadowFramePainter.h"
#include "ThumbnailIconEngine.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const char *kTextButtonStyle =
    "QPushButton{border:1px solid #c9c8cd;background:white;}"
    "QPushButton:hover{border:1px solid #32b332;}";

QPushButton *textButton(const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setFixedSize(65, 24);
    b->setStyleSheet(QString::fromLatin1(kTextButtonStyle));
    return b;
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // "Columns:" needs more, and a space on either side, between the two boxes.
    WidgetTools::KeepCaptionClear(l, 45);
    // Reads the minimum width back after the caption helper has run, so the fixed size is not
    // narrower than that minimum.
    l->setFixedSize(l->minimumWidth(), 24);
    return l;
}
}

CustomSplitWidget::CustomSplitWidget(CustomSplitStorage *storage, QWidget *parent)
    : QDialog(parent), m_storage(storage)
{
    LiveMetaTypes::registerAll();
    setMinimumSize(580, 420);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    WindowTranslucency::applyTo(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 3, 4, 7);
    outer->setSpacing(0);

    auto *title = new QLabel(tr("custom split window"), this);
    title->setFixedHeight(33);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("QLabel{background:rgb(235,246,251);border-bottom:1px solid #dae5ea;}"));
    // The layout sits on the title label itself, which puts the close button over the right end of
    // the caption bar.
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(0, 0, 8, 0);
    titleLayout->addStretch();
    auto *closeButton = new QPushButton(title);
    closeButton->setFixedSize(11, 11);
    closeButton->setToolTip(tr("close"));
    closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/sysButton/exit);}"
        "QPushButton:hover{border-image:url(:/sysButton/exit-hover);}"
        "QPushButton:pressed{border-image:url(:/sysButton/exit-pressed);}"));
    titleLayout->addWidget(closeButton);
    outer->addWidget(title);

    auto *controls = new QHBoxLayout;
    controls->setContentsMargins(0, 10, 0, 5);
    controls->addSpacing(20);
    controls->addWidget(fieldLabel(tr("row:"), this));
    m_rowSpin = new QSpinBox(this);
    m_rowSpin->setFixedSize(79, 24);
    // Rows and columns share the range 1 to 8, the same limits loadTemplates() sets for a stored
    // split.
    m_rowSpin->setRange(1, 8);
    controls->addWidget(m_rowSpin);
    controls->addWidget(fieldLabel(tr("col:"), this));
    m_colSpin = new QSpinBox(this);
    m_colSpin->setFixedSize(79, 24);
    m_colSpin->setRange(1, 8);
    controls->addWidget(m_colSpin);
    controls->addStretch();
    QPushButton *joinButton = textButton(tr("join"), this);
    QPushButton *resetButton = textButton(tr("reset"), this);
    controls->addWidget(joinButton);
    controls->addWidget(resetButton);
    controls->addSpacing(40);
    outer->addLayout(controls);

    auto *body = new QHBoxLayout;
    body->addSpacing(20);
    m_list = new QListWidget(this);
    m_list->setFixedWidth(100);
    m_list->setIconSize(QSize(24, 20));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral(
        "QListWidget{color:white;background:#383e4a;}"
        "QListWidget::item{background:#585858;}"
        "QListWidget::item:selected{color:white;background:#343434;}"
        "QListWidget::item:hover{background:#454545;}"));
    body->addWidget(m_list);
    m_draw = new CustomSplitDrawWidget(this);
    m_draw->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    body->addWidget(m_draw, 1);
    body->addSpacing(40);
    outer->addLayout(body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(40, 0, 40, 0);
    bottom->addStretch();
    QPushButton *saveButton = textButton(tr("save"), this);
    QPushButton *applyButton = textButton(tr("apply"), this);
    bottom->addWidget(saveButton);
    bottom->addWidget(applyButton);
    outer->addLayout(bottom);
    outer->addSpacing(20);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(joinButton, &QPushButton::clicked, this, &CustomSplitWidget::onSlotJoinSplitFunc);
    connect(resetButton, &QPushButton::clicked, this, &CustomSplitWidget::onSlotResetSplitFunc);
    connect(saveButton, &QPushButton::clicked, this, &CustomSplitWidget::onSlotSaveSplitFunc);
    connect(applyButton, &QPushButton::clicked, this, &CustomSplitWidget::onSlotApplySplitFunc);
    connect(m_list, &QListWidget::clicked, this, &CustomSplitWidget::onSlotSelectTempletFunc);
    connect(m_rowSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CustomSplitWidget::onSlotChangeSplitNumFunc);
    connect(m_colSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CustomSplitWidget::onSlotChangeSplitNumFunc);
    connect(m_draw, &CustomSplitDrawWidget::signalCustomSplit, this,
            &CustomSplitWidget::onSlotChangedSplitInfoFunc);

    // Comes last because it selects the first template, which needs the list, both spin boxes and
    // the drawing area to exist.
    loadTemplates();
}

// A row without an item gives a default-constructed split, so callers that need a real one check
// the item first.
WndSplit CustomSplitWidget::splitAt(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    return item ? item->data(Qt::UserRole).value<WndSplit>() : WndSplit();
}

// Draws the blocks of a split scaled down to the list's 24 x 20 icon size. gridBlocks() counts in
// cells, so each rectangle is multiplied by the cell's pixel size: a 4 x 4 grid has cells of 6 x 5
// pixels, and a block two cells wide and one high is drawn 11 x 4.
QPixmap CustomSplitWidget::makeThumbnail(const WndSplit &split)
{
    QPixmap pm(24, 20);
    pm.fill(Qt::darkGray);
    // An empty grid stays plain grey; going on would divide by zero below.
    if (split.row < 1 || split.col < 1)
        return pm;
    const double cw = 24.0 / split.col;
    const double ch = 20.0 / split.row;
    QPainter p(&pm);
    p.setPen(Qt::yellow);
    const QMap<int, QRect> blocks = CustomSplitModel::gridBlocks(split);
    // One pixel less in width and height leaves room for the outline, which would otherwise fall
    // outside the pixmap at the right and bottom edges.
    for (const QRect &b : blocks)
        p.drawRect(QRectF(b.left() * cw, b.top() * ch, b.width() * cw - 1, b.height() * ch - 1));
    return pm;
}

// Fills the list with one item per template id, in the order of TemplateIds. The row therefore
// stands for the template, and a reset goes from the row back to the id. An id with no usable
// stored split gets its default, so the list has no gaps.
void CustomSplitWidget::loadTemplates()
{
    QList<WndSplit> splits;
    for (int id : CustomSplitModel::TemplateIds) {
        std::optional<WndSplit> stored;
        if (m_storage)
            stored = m_storage->loadSplit(id);
        // A stored template without cells or with an odd grid is unusable.
        if (stored && !stored->cells.isEmpty() && stored->row >= 1 && stored->row <= 8
            && stored->col >= 1 && stored->col <= 8)
            splits.append(*stored);
        else
            splits.append(CustomSplitModel::defaultSplit(id));
    }
    m_list->clear();
    for (const WndSplit &s : qAsConst(splits))
        addTemplateItem(s);
    m_list->setCurrentRow(0);
    // Called by hand because the slot hangs on the list's clicked signal, which setCurrentRow()
    // does not emit.
    onSlotSelectTempletFunc(m_list->model()->index(0, 0));
}

void CustomSplitWidget::addTemplateItem(const WndSplit &split)
{
    // The caption is the split's window count; onSlotChangedSplitInfoFunc() renews it together
    // with the icon after an edit.
    auto *item = new QListWidgetItem(ThumbnailIconEngine::icon(makeThumbnail(split)), QString::number(split.count));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Five pixels narrower than the list's fixed width of 100.
    item->setSizeHint(QSize(100 - 5, 30));
    item->setData(Qt::UserRole, QVariant::fromValue(split));
    m_list->addItem(item);
}

// Makes the row current and shows its split. Edits not yet saved survive a change of template,
// since they already sit in the data of the item being left.
void CustomSplitWidget::onSlotSelectTempletFunc(QModelIndex index)
{
    if (!index.isValid() || index.row() < 0 || index.column() < 0 || !m_list->item(index.row())) {
        qDebug() << "Invalid selection";
        return;
    }
    m_current = index.row();
    const WndSplit split = splitAt(m_current);
    {
        // Unblocked, each setValue() would run onSlotChangeSplitNumFunc() and overwrite the item
        // just selected. Going from a 2 x 2 to a 3 x 3 template, the first call would rebuild the
        // grid as 3 x 2 and lose the joined blocks.
        const QSignalBlocker b1(m_rowSpin);
        const QSignalBlocker b2(m_colSpin);
        m_rowSpin->setValue(split.row);
        m_colSpin->setValue(split.col);
    }
    m_draw->onSlotUpdateSplitData(split);
}

// Rebuilds the grid with the new counts and stores the result in the current item.
void CustomSplitWidget::onSlotChangeSplitNumFunc(int)
{
    // A plain call from code has neither spin box as its sender and ends here.
    if (sender() != m_rowSpin && sender() != m_colSpin)
        return;
    m_draw->onSlotSplitNumberWindow(m_rowSpin->value(), m_colSpin->value());
    onSlotRowColClickedFunc();
}

// Copies the drawing area's split into the current item, for changes that the area does not
// announce by a signal.
void CustomSplitWidget::onSlotRowColClickedFunc()
{
    onSlotChangedSplitInfoFunc(m_draw->currentSplit());
}

// The one place where an edit reaches the list: icon, caption and data are replaced together so
// that they agree.
void CustomSplitWidget::onSlotChangedSplitInfoFunc(WndSplit split)
{
    // m_current is -1 until a template has been selected.
    QListWidgetItem *item = m_current >= 0 ? m_list->item(m_current) : nullptr;
    if (!item)
        return;
    const WndSplit old = item->data(Qt::UserRole).value<WndSplit>();
    // The item's pid wins over the one that came with the edit, in the split and in each of its
    // cells, so an edited template keeps its identity in the list.
    split.pid = old.pid;
    for (WndSplitCell &c : split.cells)
        c.pid = old.pid;
    item->setIcon(ThumbnailIconEngine::icon(makeThumbnail(split)));
    item->setText(QString::number(split.count));
    item->setData(Qt::UserRole, QVariant::fromValue(split));
}

void CustomSplitWidget::onSlotJoinSplitFunc()
{
    // The result comes back through signalCustomSplit, which is connected to
    // onSlotChangedSplitInfoFunc().
    m_draw->joinSelection();
}

// Puts the current template back to its default in the editor and the list. The store keeps its
// old split until the next save.
void CustomSplitWidget::onSlotResetSplitFunc()
{
    if (m_current < 0 || !m_list->item(m_current))
        return;
    const WndSplit split = CustomSplitModel::defaultSplit(CustomSplitModel::templateIdForRow(m_current));
    {
        // Blocked for the same reason as on selection: a half-set grid must not be rebuilt and
        // stored.
        const QSignalBlocker b1(m_rowSpin);
        const QSignalBlocker b2(m_colSpin);
        m_rowSpin->setValue(split.row);
        m_colSpin->setValue(split.col);
    }
    m_draw->onSlotUpdateSplitData(split);
    // Loading the drawing area emits nothing, so the item is updated here.
    onSlotChangedSplitInfoFunc(split);
}

// Writes the whole list, not just the current template, and returns true only for the result
// Saved.
bool CustomSplitWidget::save()
{
    // Cleared first, so that each early or failed exit leaves lastSaveSucceeded() false.
    m_lastSaveOk = false;
    onSlotRowColClickedFunc();
    if (!m_storage)
        return false;
    QList<WndSplit> splits;
    for (int i = 0; i < m_list->count(); ++i)
        splits.append(splitAt(i));
    QString error;
    LiveBridge *bridge = LiveBridge::instance();
    const CustomSplitSaver::Result r = CustomSplitSaver::save(
        *m_storage, splits,
        [bridge](const QString &question) {
            // The saver's questions go to the operator, and an answer other than Yes counts as a
            // refusal.
            return bridge->showMessage(question, LiveBridge::Yes | LiveBridge::No) == LiveBridge::Yes;
        },
        &error);
    // Only a failure is reported; another result that is not Saved just makes the function return
    // false.
    if (r == CustomSplitSaver::Result::Failed) {
        qWarning() << "custom split save failed:" << error;
        bridge->showMessage(error, LiveBridge::Ok);
    }
    m_lastSaveOk = r == CustomSplitSaver::Result::Saved;
    return m_lastSaveOk;
}

void CustomSplitWidget::onSlotSaveSplitFunc()
{
    save();
}

void CustomSplitWidget::onSlotApplySplitFunc()
{
    if (m_current < 0 || !m_list->item(m_current))
        return;
    // A cancelled or failed save applies nothing: the panel would otherwise
    // show a split that views and the store do not know.
    if (!save())
        return;
    // Read after save(), which has brought the item up to date with the drawing area.
    emit signalApplyWndSplit(splitAt(m_current));
    close();
}

void CustomSplitWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPixmap shadow(QStringLiteral(":/background/shadow"));
    // The shadow is drawn only when no opaque frame was painted; the white body covers all but a
    // five-pixel border in both cases.
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        ShadowFramePainter::drawShadow(p, shadow, width(), height());
    p.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
}

// The window has no frame to drag it by, so a left press in its top 30 pixels starts a move. The
// pointer and window positions at that moment are the base for the whole drag.
void CustomSplitWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->pos().y() < 30) {
        m_moving = true;
        m_pressGlobal = event->globalPos();
        m_pressWindow = pos();
    }
    QDialog::mousePressEvent(event);
}

void CustomSplitWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Global positions are used because local ones shift as the window moves. With the window at
    // (100,100) and the press at (150,110), a pointer at (170,115) puts the window at (120,105).
    if (m_moving && (event->buttons() & Qt::LeftButton))
        move(m_pressWindow + event->globalPos() - m_pressGlobal);
    QDialog::mouseMoveEvent(event);
}

void CustomSplitWidget::mouseReleaseEvent(QMouseEvent *event)
{
    m_moving = false;
    QDialog::mouseReleaseEvent(event);
}

/*
 * Shows a frameless modal dialog whose list items carry their picture path under PathRole, and
 * applies a clicked entry to the theme at once as a preview. Rows 0 to 3 are treated as built-in
 * and later rows as the operator's own; deleting and numbering depend on that order. Saving stores
 * the current row's path through m_library, and cancelling goes back to the stored one. The list
 * must be filled before the saved skin is selected, because the selection searches its rows.
 */
#include "SkinChooseWidget.h"

#include "ShadowFramePainter.h"
#include "Theme.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QSize kIconListed(182, 138);
const QSize kIconAdded(182, 137);
const QSize kItemHint(185, 155);
const char kButtonStyle[] = "QPushButton{ border:1px solid #dae5ea;background:transparent; }"
                            "QPushButton::hover{ border:1px solid #15a912; }"
                            "QPushButton::pressed{ border:1px solid #158012; }";
}

SkinChooseWidget::SkinChooseWidget(QWidget *parent, const QString &dataFolder)
    : QWidget(parent), m_library(dataFolder)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    WindowTranslucency::applyTo(this);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(650, 500);
    m_shadow.load(QStringLiteral(":/background/shadow"));

    m_title = new QLabel(tr("select skin"), this);
    m_title->setAlignment(Qt::AlignCenter);

    m_closeButton = new QPushButton(this);
    m_closeButton->setFixedSize(30, 30);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{ background:transparent;image:url(:/sysButton/exit); }"
        "QPushButton::hover{ image:url(:/sysButton/exit-hover); }"
        "QPushButton::pressed{ image:url(:/sysButton/exit-pressed); }"));

    m_list = new QListWidget(this);
    m_list->setViewMode(QListView::IconMode);
    m_list->setResizeMode(QListView::Fixed);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setMovement(QListView::Static);
    m_list->setSpacing(15);
    // A bar that is always there keeps the viewport width constant, so the columns do not shift
    // when an added skin makes the list longer.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setStyleSheet(QStringLiteral("QListWidget{ border:none; }"));
    m_list->setIconSize(kIconListed);
    // Tracking delivers moves with no button held, which the delete label needs to follow the
    // pointer.
    m_list->setMouseTracking(true);
    m_list->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, so a filter on the list alone would
    // miss them.
    m_list->viewport()->installEventFilter(this);

    m_customButton = new QPushButton(QIcon(QStringLiteral(":/skin_sysButton/custom")), tr("custom"), this);
    m_saveButton = new QPushButton(tr("save"), this);
    m_cancelButton = new QPushButton(tr("cancel"), this);
    for (QPushButton *b : {m_customButton, m_saveButton, m_cancelButton}) {
        b->setFixedSize(98, 24);
        b->setStyleSheet(QLatin1String(kButtonStyle));
    }
    for (QPushButton *b : {m_closeButton, m_saveButton, m_cancelButton})
        b->installEventFilter(this);

    // A child of the viewport, because visualItemRect gives viewport coordinates and followPointer
    // passes them straight to move().
    m_deleteLabel = new QLabel(tr("delete"), m_list->viewport());
    m_deleteLabel->setStyleSheet(QStringLiteral("QLabel{ color:#d94348;background:transparent; }"
                                                "QLabel::hover{ color:#ff0000; }"
                                                "QLabel::pressed{ color:#d94348; }"));
    // No layout manages the label, so it gets its size here; followPointer works out its place
    // from that size.
    m_deleteLabel->adjustSize();
    m_deleteLabel->hide();
    m_deleteLabel->installEventFilter(this);

    auto *titleRow = new QHBoxLayout();
    titleRow->setContentsMargins(10, 5, 10, 5);
    titleRow->addWidget(m_title);
    auto *buttonRow = new QHBoxLayout();
    buttonRow->setContentsMargins(10, 10, 10, 10);
    buttonRow->addWidget(m_customButton);
    buttonRow->addWidget(m_saveButton);
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(titleRow);
    layout->addWidget(m_list);
    layout->addLayout(buttonRow);

    connect(m_list, &QListWidget::clicked, this, &SkinChooseWidget::onSlotReviewSkin);
    connect(m_customButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotCustomSkin);
    connect(m_saveButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotSaveSkin);
    connect(m_cancelButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotCancelHandle);
    connect(m_closeButton, &QPushButton::clicked, this, &SkinChooseWidget::onSlotCancelHandle);

    fillList();
    onSlotSelCurentSkinStatus();
}

// A row out of range, including the -1 of an empty selection, gives an empty string.
QString SkinChooseWidget::entryPath(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    return item ? item->data(PathRole).toString() : QString();
}

// Building the item with m_list as parent appends it. A picture that cannot be loaded still gets
// its entry, with text and path but no icon.
QListWidgetItem *SkinChooseWidget::addEntry(const QString &text, const QString &path, const QSize &iconSize)
{
    auto *item = new QListWidgetItem(m_list);
    item->setText(text);
    const QPixmap picture(path);
    if (!picture.isNull())
        item->setIcon(QIcon(picture.scaled(iconSize, Qt::IgnoreAspectRatio)));
    item->setData(PathRole, path);
    item->setSizeHint(kItemHint);
    return item;
}

void SkinChooseWidget::fillList()
{
    const QStringList builtIn = SkinLibrary::builtInSkins();
    for (int i = 0; i < builtIn.size(); ++i)
        addEntry(tr("default skin %1").arg(i + 1), builtIn.at(i), kIconListed);
    const QStringList own = m_library.ownSkins();
    for (int i = 0; i < own.size(); ++i)
        addEntry(tr("custom skin %1").arg(i + 1), own.at(i), kIconListed);
}

void SkinChooseWidget::applySkin(const QString &path)
{
    Theme *theme = Theme::instance();
    theme->setSkin(path);
    if (QWidget *w = theme->mainWindow())
        w->update();
}

void SkinChooseWidget::onSlotReviewSkin(const QModelIndex &)
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    m_list->setCurrentRow(row);
    applySkin(entryPath(row));
}

void SkinChooseWidget::onSlotCustomSkin()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("select a file"), QStringLiteral("."),
                                                      QStringLiteral("*.*"));
    if (path.isEmpty())
        return;
    addCustomSkin(path);
}

bool SkinChooseWidget::addCustomSkin(const QString &path)
{
    // Kept before the checks, so chosenFile() also reports a file that was refused.
    m_chosenFile = path;
    QString stored;
    switch (m_library.addOwnSkin(path, &stored)) {
    case SkinLibrary::Added:
        break;
    case SkinLibrary::NameTaken:
        ZMessageBox::showMessage(tr("a skin picture of this name exists already!"), ZMessageBox::Ok);
        return false;
    case SkinLibrary::CopyFailed:
        ZMessageBox::showMessage(tr("failed to copy file!"), ZMessageBox::Ok);
        return false;
    case SkinLibrary::NotAPicture:
    default:
        ZMessageBox::showMessage(tr("failed to open file!"), ZMessageBox::Ok);
        return false;
    }
    // The count is taken before the new item is added: with 4 built-in and 2 own skins, 6 - (4 -
    // 1) gives number 3.
    QListWidgetItem *item = addEntry(tr("custom skin %1").arg(m_list->count() - (BuiltInCount - 1)), stored,
                                     kIconAdded);
    m_list->setCurrentItem(item);
    // Selecting a row from code does not emit clicked, so the preview has to be applied here.
    applySkin(stored);
    return true;
}

void SkinChooseWidget::onSlotSaveSkin()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    if (!m_library.saveSkin(entryPath(row))) {
        ZMessageBox::showMessage(tr("failed to save the skin!"), ZMessageBox::Ok);
        // The dialog stays open after a failed save, with the selection and the preview kept.
        return;
    }
    close();
}

// Selects and applies the first row whose path matches the saved one. When nothing is saved, or no
// row matches, row 0 is selected and the theme is given an empty path. The constructor calls this,
// so merely building the dialog already sets the theme's skin.
void SkinChooseWidget::onSlotSelCurentSkinStatus()
{
    const QString saved = m_library.savedSkin();
    for (int row = 0; row < m_list->count(); ++row) {
        if (SkinLibrary::samePath(entryPath(row), saved)) {
            m_list->setCurrentRow(row);
            applySkin(entryPath(row));
            if (!saved.isEmpty())
                return;
            break;
        }
    }
    m_list->setCurrentRow(0);
    applySkin(QString());
}

void SkinChooseWidget::onSlotCancelHandle()
{
    // The current row stands for the previewed skin, so the theme is touched only when that
    // differs from the saved one.
    const QString saved = m_library.savedSkin();
    if (!SkinLibrary::samePath(saved, entryPath(m_list->currentRow())))
        applySkin(saved);
    close();
}

QListWidgetItem *SkinChooseWidget::itemUnderPointer() const
{
    // Uses the cursor's position instead of an event's, so callers need no mouse event. itemAt
    // expects viewport coordinates and gives null between entries.
    return m_list->itemAt(m_list->viewport()->mapFromGlobal(QCursor::pos()));
}

void SkinChooseWidget::onSlotItemDeleteAction()
{
    // The label lies inside its item's rectangle, so the pointer that clicked it is still over the
    // entry to delete.
    QListWidgetItem *item = itemUnderPointer();
    if (!item)
        return;
    deleteEntry(m_list->row(item));
}

void SkinChooseWidget::deleteEntry(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    if (row < BuiltInCount) {
        ZMessageBox::showMessage(tr("select a custom skin!"), ZMessageBox::Ok);
        return;
    }
    // Read first, since the path goes away with the item.
    const QString path = entryPath(row);
    if (!m_library.removeOwnSkin(path)) {
        m_deleteLabel->hide();
        return;
    }
    // takeItem only hands the item over; without the delete it would leak.
    delete m_list->takeItem(row);

    Theme *theme = Theme::instance();
    if (path == theme->skinPath()) {
        // When the skin in use is the one deleted, the last remaining entry takes over: deleting
        // row 5 of rows 0 to 5 applies row 4.
        QString next = entryPath(m_list->count() - 1);
        if (next.isEmpty())
            next = m_library.savedSkin();
        if (!next.isEmpty())
            applySkin(next);
    }
    renumberOwnSkins();
    // Removing a row can move the selection, so it is set again to the entry the theme now uses.
    // Save and cancel both work from the current row.
    for (int r = m_list->count() - 1; r >= 0; --r) {
        if (SkinLibrary::samePath(entryPath(r), theme->skinPath())) {
            m_list->setCurrentRow(r);
            break;
        }
    }
    m_deleteLabel->hide();
}

void SkinChooseWidget::renumberOwnSkins()
{
    // Row 4 gets number 1 (4 - 4 + 1), so the numbers run without gaps after a deletion.
    for (int row = BuiltInCount; row < m_list->count(); ++row)
        m_list->item(row)->setText(tr("custom skin %1").arg(row - BuiltInCount + 1));
}

void SkinChooseWidget::followPointer()
{
    if (!m_deleteLabel)
        return; // events of the list while the chooser is still being built
    QListWidgetItem *item = itemUnderPointer();
    if (!item) {
        m_deleteLabel->hide();
        return;
    }
    if (m_list->row(item) < BuiltInCount)
        return;
    const QRect r = m_list->visualItemRect(item);
    // QRect::right() is the last pixel inside, hence the + 1. With right() at 199 and a label 40
    // wide, x is 155: the label covers 155 to 194 and leaves 5 pixels free. Vertically it ends
    // flush with the item.
    m_deleteLabel->move(r.right() - 5 - m_deleteLabel->width() + 1, r.bottom() - m_deleteLabel->height() + 1);
    m_deleteLabel->show();
    m_deleteLabel->raise();
}

bool SkinChooseWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_deleteLabel && watched == m_deleteLabel) {
        if (event->type() == QEvent::MouseButtonRelease)
            onSlotItemDeleteAction();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == m_list || watched == m_list->viewport()) {
        // Runs on each event of the list, not just on moves, so the label also keeps up when the
        // list scrolls under a resting pointer.
        followPointer();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseMove &&
        (watched == m_closeButton || watched == m_saveButton || watched == m_cancelButton))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SkinChooseWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // The pointer's distance from the window's corner, in screen coordinates. Pressed at
        // (130,110) with the window at (100,100) it is (30,10), so a pointer at (150,120) puts the
        // window at (120,110).
        m_dragOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void SkinChooseWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The test for the held button is what ends a drag.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void SkinChooseWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The close button is in no layout, so it is placed by hand: at width 650 its x is 650 - 30 -
    // 5 = 615.
    m_closeButton->move(width() - m_closeButton->width() - 5, 3);
    m_closeButton->raise();
    // Replaces the icon size set in the constructor once the first resize event arrives.
    m_list->setIconSize(QSize(225, 135));
}

void SkinChooseWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int W = width();
    const int H = height();
    const bool opaque = WindowTranslucency::paintOpaqueFrame(p, this, Qt::white);
    p.fillRect(rect().adjusted(5, 5, -5, -5), Qt::white);
    // A QRect built from two corners includes both, so at width 650 the header spans 5 to 644, the
    // same columns as the white panel.
    p.fillRect(QRect(QPoint(5, 5), QPoint(W - 6, 37)), QColor(QStringLiteral("#ebf6fb")));
    p.setPen(QColor(QStringLiteral("#dae5ea")));
    p.drawLine(5, 38, W - 6, 38);
    // Drawn last, and only when no opaque frame was painted.
    if (!opaque)
        ShadowFramePainter::drawShadow(p, m_shadow, W, H, ShadowFramePainter::ThinTopBorders);
}

/*
 * Builds the entry form and carries its texts to and from a held record, m_map. Typed text stays
 * in the fields until a save has passed its checks; only then is it written to m_map and the
 * dialog accepted. During a save the picture is decoded on a second thread under a nested event
 * loop, so other slots, Cancel among them, can run in the middle of it. The window has no frame,
 * so the mouse handlers move it.
 */
#include "EMapEditWidget.h"

#include "MapEntryCheck.h"
#include "MapPicture.h"
#include "MapPictureCopy.h"
#include "PictureFile.h"
#include "SqlEMapDatabase.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Compares exactly, case included, with the name of each row the query returns; with no rows the
// name counts as free.
bool nameTaken(const QString &name)
{
    SqlEMapDatabase *store = SqlEMapDatabase::instance();
    MapDBInfo *rows = nullptr;
    int count = 0;
    store->queryMaps(MapDBInfo(), &rows, &count);
    bool taken = false;
    // The loop ends through its condition, not by a return, so the rows are still handed back to
    // the store below.
    for (int i = 0; i < count && !taken; ++i)
        taken = Utf8Text::read(rows[i].name) == name;
    store->freeBuffer(rows, count);
    return taken;
}

// Runs 'work' on a thread of its own while this thread keeps serving
// events: a large picture takes seconds to decode.
void runAside(const std::function<void()> &work)
{
    QThread *thread = QThread::create(work);
    QEventLoop loop;
    // The loop lives in the calling thread, so the quit is queued there: work that ends before
    // exec() starts still ends the loop.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // finished is emitted from the thread while it is still winding down; it must have ended
    // before it is deleted.
    thread->wait();
    delete thread;
}

}  // namespace

EMapEditWidget::EMapEditWidget(QWidget *parent) : ShadowPop(parent, true)
{
    setFixedSize(500, 300);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(20, 54, 20, 20);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(10, 20, 10, 20);
    m_name = new QLineEdit(this);
    m_picture = new QLineEdit(this);
    m_describe = new QPlainTextEdit(this);
    m_browse = new QPushButton(tr("Browser"), this);
    m_save = new QPushButton(tr("Save"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label(tr("Map Name:")), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(label(tr("Select Picture:")), 1, 0);
    grid->addWidget(m_picture, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->addWidget(label(tr("Describe:")), 2, 0);
    grid->addWidget(m_describe, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    outer->addLayout(grid);
    outer->addLayout(buttons);

    const QString style = QStringLiteral(
        "QPushButton{ min-width:72px;min-height:24px;border:1px solid #c9c8cd; }"
        "QPushButton:hover,QPushButton:pressed{ color:#333333;border:1px solid #32b332; }");
    for (QPushButton *b : {m_browse, m_save, m_cancel})
        b->setStyleSheet(style);
    connect(m_browse, &QPushButton::clicked, this, &EMapEditWidget::onSlotClickedChoose);
    connect(m_save, &QPushButton::clicked, this, &EMapEditWidget::onSlotClickedSave);
    connect(m_cancel, &QPushButton::clicked, this, &EMapEditWidget::onSlotClickedCancel);
}

// The path kept in m_map is also what a save in edit mode compares with the field to see whether
// the picture changed.
void EMapEditWidget::setMapInfo(const MapDBInfo &map)
{
    m_map = map;
    m_name->setText(Utf8Text::read(map.name));
    m_picture->setText(Utf8Text::read(map.url));
    m_describe->setPlainText(Utf8Text::read(map.mark));
}

// Reads m_map, not the fields, so before a successful save it gives what setMapInfo put there.
// Only the three texts are written; the caller's other members, such as id and position, stay as
// they are.
void EMapEditWidget::getMapInfo(MapDBInfo *map) const
{
    if (!map)
        return;
    Utf8Text::copy(map->name, Utf8Text::read(m_map.name));
    Utf8Text::copy(map->url, Utf8Text::read(m_map.url));
    Utf8Text::copy(map->mark, Utf8Text::read(m_map.mark));
}

void EMapEditWidget::onSlotClickedChoose()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Select a map"), QStringLiteral("."),
                                                      tr("Image Files(*.jpg *.bmp *.png)"));
    if (!file.isEmpty())
        m_picture->setText(file);
}

void EMapEditWidget::onSlotClickedSave()
{
    const QString name = m_name->text();
    const QString picture = m_picture->text();
    const auto tell = [](const QString &text) { ZMessageBox::showMessage(text, ZMessageBox::Ok); };
    // The picture is decoded whole, as it will be shown: a sound header may
    // lead damaged data. Meanwhile the entries stay as they are; Cancel
    // still closes the dialog.
    PictureFile::Refusal refusal = PictureFile::Refusal::None;
    bool closed = false;
    const auto pictureLoads = [this, &refusal, &closed](const QString &path) {
        // Notes a dialog closed while the nested loop runs. The connection refers to a local of
        // this call, so it must be cut before the call ends.
        const QMetaObject::Connection watch = connect(this, &QDialog::finished, this, [&closed] { closed = true; });
        for (QWidget *entry : std::initializer_list<QWidget *>{m_name, m_picture, m_describe, m_browse, m_save})
            entry->setEnabled(false);
        m_checked.clear();
        // The worker writes m_checked and refusal directly. runAside returns only after the thread
        // has ended, so reading them below does not race with it.
        runAside([this, path, &refusal] { m_checked = MapPicture::readLevels(path, &refusal); });
        for (QWidget *entry : std::initializer_list<QWidget *>{m_name, m_picture, m_describe, m_browse, m_save})
            entry->setEnabled(true);
        disconnect(watch);
        return !m_checked.isEmpty();
    };
    const MapEntryCheck::Problem problem = MapEntryCheck::check({name, picture, m_addMode}, pictureLoads, nameTaken);
    // Closed during decoding: no message appears and nothing is copied, whatever the check found.
    if (closed)
        return;
    switch (problem) {
    case MapEntryCheck::NothingGiven: return tell(tr("Map can't be null!"));
    case MapEntryCheck::NoPicture: return tell(tr("Url can't be null!"));
    case MapEntryCheck::NoName: return tell(tr("Map name can't be null!"));
    case MapEntryCheck::NameTooLong: return tell(tr("name is too long!"));
    case MapEntryCheck::NotAPicture:
        // The check says only that the picture did not load; refusal, filled in by the decoding,
        // picks the message.
        if (refusal == PictureFile::Refusal::NotAPicture || refusal == PictureFile::Refusal::Missing)
            return tell(tr("Pictures are not supported,please choose another!"));
        return tell(PictureFile::message(refusal));
    case MapEntryCheck::NameTaken: return tell(tr("Hot zone already exists!"));
    case MapEntryCheck::Fine: break;
    }
    // In edit mode an unchanged path is decoded like any other but not copied again, so the record
    // keeps its present file.
    if (m_addMode || picture != Utf8Text::read(m_map.url)) {
        const QString folder = SqlEMapDatabase::instance()->pictureFolder();
        const QString copy = MapPictureCopy::copyInto(folder, picture);
        // An empty copy has several causes. If the folder exists or can be made and still does not
        // resolve, it leads out of the data folder; the other causes share the next message.
        if (copy.isEmpty() && MapPictureCopy::makeFolder(folder) && SqlEMapDatabase::resolvedFolder(folder).isEmpty())
            return tell(tr("The map picture folder leads out of the data folder!"));
        if (copy.isEmpty())
            return tell(tr("img save fail!"));
        // The path can be measured only once the copy has its name, so a copy that does not fit is
        // removed again. m_map.url still holds the old path here.
        if (!MapEntryCheck::pathFits(copy)) {
            QFile::remove(copy);
            return tell(tr("The picture folder's path is too long!"));
        }
        Utf8Text::copy(m_map.url, copy);
    }
    // No check follows from here on, so a refused save leaves m_map as it was.
    Utf8Text::copy(m_map.name, name);
    Utf8Text::copy(m_map.mark, m_describe->toPlainText());
    accept();
}

// Closing a visible dialog rejects it, which emits finished; a save that is still decoding learns
// of the cancel that way.
void EMapEditWidget::onSlotClickedCancel() { close(); }

void EMapEditWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Kept relative to the window's corner: pressed at (30, 10) and dragged to (530, 310) on
        // the screen, the window moves to (500, 300), and the gripped point stays under the
        // pointer.
        m_press = event->pos();
    }
    ShadowPop::mousePressEvent(event);
}

void EMapEditWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    ShadowPop::mouseReleaseEvent(event);
}

void EMapEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_press);
    ShadowPop::mouseMoveEvent(event);
}

void EMapEditWidget::paintEvent(QPaintEvent *event) { ShadowPop::paintEvent(event); }

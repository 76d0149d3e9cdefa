/*
 * Builds the page for searching by picture and runs its searches. An upload fills the row of
 * slots, and a click on a slot makes it the current one and drops the results of the one before. A
 * search checks the server choice, the picture and the login in that order, sends the picture
 * through the shared FaceServerPort and begins the wait. The reply comes back through the port's
 * signal to onAnswer(), which ends the wait and turns the faces into list items for the delegate
 * to paint. The wait box ties the two halves together: it holds back a second search and decides
 * whether a reply is still awaited.
 */
#include "VerifyPicCompareWidget.h"

#include "FaceCompareDataManager.h"
#include "FaceNoticeView.h"
#include "FaceSearchNoticeView.h"
#include "FaceServerPort.h"
#include "MyPushButton.h"
#include "PictureFile.h"
#include "SearchServerCheck.h"
#include "SearchWaitBox.h"
#include "ServerSelector.h"
#include "ShortListLabel.h"
#include "VerifyAlarmInfo.h"
#include "VerifyResultItemDelegate.h"
#include "VerifyServerInfo.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

// Lays the page out first and connects it afterwards. The last two calls come at the end because
// translateLanguage() needs every caption, button and the server box to exist, and the server list
// is filled into that same box.
VerifyPicCompareWidget::VerifyPicCompareWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{ color:#434343; font-size:12px; font-family:\"微软雅黑\"; }"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(10);

    auto *caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("pictureCaption"));
    caption->setFixedSize(67, 20);
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("QLabel{ background-color:#c0e7ff;border:none;border-left:2px solid #0782ed; }"));
    column->addWidget(caption);
    // translateLanguage() finds the captions by position, so the order of appending matters: 0 is
    // the picture caption, 1 the server, 2 the threshold and 3 the result header. A caption
    // inserted between them shifts the texts of those after it.
    m_captions << caption;

    auto *row = new QHBoxLayout;
    auto *strip = new QLabel(this);
    strip->setFixedHeight(130);
    strip->setStyleSheet(QStringLiteral("QLabel{ background-color:#d8dfe6; }"));
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->addSpacing(20);
    m_upload = new QPushButton(strip);
    m_upload->setFixedSize(20, 40);
    m_upload->setStyleSheet(QStringLiteral("QPushButton{ border:none;image:url(:/common/upload); }"
                                           "QPushButton:hover{ image:url(:/common/upload_hover); }"));
    stripRow->addWidget(m_upload);
    for (int i = 0; i < SlotCount; ++i) {
        auto *slot = new ShortListLabel(strip);
        m_slots << slot;
        stripRow->addWidget(slot);
    }
    stripRow->addStretch();
    row->addWidget(strip, 1);
    row->addSpacing(40);

    auto *choices = new QVBoxLayout;
    auto *serverRow = new QHBoxLayout;
    auto *serverCaption = new QLabel(this);
    serverRow->addWidget(serverCaption);
    m_servers = new QComboBox(this);
    m_servers->setFixedSize(100, 24);
    serverRow->addWidget(m_servers);
    auto *thresholdRow = new QHBoxLayout;
    auto *thresholdCaption = new QLabel(this);
    thresholdRow->addWidget(thresholdCaption);
    m_threshold = new QSpinBox(this);
    m_threshold->setFixedSize(100, 24);
    // The range is left at Qt's default of 0 to 99, which holds the 85 set here; a default above
    // 99 would be clamped to it.
    m_threshold->setValue(DefaultThreshold);
    thresholdRow->addWidget(m_threshold);
    m_captions << serverCaption << thresholdCaption;
    choices->addLayout(serverRow);
    choices->addLayout(thresholdRow);
    auto *search = new MyPushButton(this);
    search->setFixedSize(120, 48);
    search->setPicName(QStringLiteral(":/common/search"));
    m_search = search;
    choices->addWidget(m_search, 0, Qt::AlignHCenter);
    row->addLayout(choices);
    row->addSpacing(40);
    column->addLayout(row);

    auto *header = new QLabel(this);
    header->setFixedHeight(37);
    header->setAlignment(Qt::AlignCenter);
    header->setStyleSheet(QStringLiteral("QLabel{ background-color:#ecf5f6;border:1px solid #dce4eb;border-bottom:none; }"));
    m_captions << header;
    // Spacing belongs to the whole layout, not to the items added from here on, so this replaces
    // the 10 set at the top. The header thus sits flush on the list and looks like its title bar,
    // and the explicit 10 below keeps it off the row above.
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(header);
    m_results = new QListWidget(this);
    m_results->setViewMode(QListView::IconMode);
    m_results->setResizeMode(QListView::Adjust);
    m_results->setMovement(QListView::Static);
    m_results->setSpacing(0);
    m_results->setStyleSheet(QStringLiteral("QListView{ padding-left:1px;border:1px solid #dce4eb;border-top:none; }"));
    // The view must be the delegate's parent: the delegate casts parent() to the view to repaint
    // tiles whose picture has arrived. The parent also owns it, since setItemDelegate() takes no
    // ownership.
    m_results->setItemDelegate(new VerifyResultItemDelegate(m_results));
    column->addWidget(m_results, 1);

    m_waitBox = new SearchWaitBox(this);

    connect(m_upload, &QPushButton::clicked, this, &VerifyPicCompareWidget::onSlotUploadFunc);
    for (ShortListLabel *slot : m_slots) {
        connect(slot, &ShortListLabel::clicked, this, &VerifyPicCompareWidget::onSlotUnSelectedFunc);
        connect(slot, &ShortListLabel::signalChangePicture, this, &VerifyPicCompareWidget::onSlotChangeFunc);
    }
    connect(m_search, &QPushButton::clicked, this, &VerifyPicCompareWidget::onSlotPictureSearchFunc);
    // Emitting signalToCloseWait is how this class ends a wait; nothing here calls end() directly.
    connect(this, &VerifyPicCompareWidget::signalToCloseWait, m_waitBox, &SearchWaitBox::end);
    // The port is one shared instance, so replies to requests made elsewhere can reach this slot
    // too; onAnswer() has to sort them out.
    connect(FaceServerPort::instance(), &FaceServerPort::answered, this, &VerifyPicCompareWidget::onAnswer);
    connect(FaceCompareDataManager::instance(), &FaceCompareDataManager::signalRefreshVerifyServer, this,
            &VerifyPicCompareWidget::onSlotRefeshCompareServerList);
    connect(FaceCompareDataManager::instance(), &FaceCompareDataManager::signalLibraryOk, this,
            &VerifyPicCompareWidget::onSlotRefeshCompareServerList);
    translateLanguage();
    onSlotRefeshCompareServerList();
}

void VerifyPicCompareWidget::translateLanguage()
{
    static_cast<QLabel *>(m_captions[0])->setText(tr("picture:"));
    static_cast<QLabel *>(m_captions[1])->setText(tr("server:"));
    static_cast<QLabel *>(m_captions[2])->setText(tr("threshold:"));
    // The rows have no spacing: the captions keep a space before their fields.
    for (int beside : {1, 2})
        WidgetTools::KeepCaptionClear(static_cast<QLabel *>(m_captions[beside]), 0);
    static_cast<QLabel *>(m_captions[3])->setText(tr("compare result"));
    m_upload->setToolTip(tr("upload"));
    m_search->setText(tr("search"));
    ServerSelector::retranslate(m_servers);
}

void VerifyPicCompareWidget::onSlotRefeshCompareServerList()
{
    ServerSelector::fill(m_servers);
}

// Returns the chosen files, or an empty list when the operator cancels. A chooser that has been
// set replaces both dialogs.
QStringList VerifyPicCompareWidget::choose(bool several)
{
    if (m_chooser)
        return m_chooser(several);
    const QString filter = tr("Image Files(*.bmp *.jpg *.png)");
    if (several)
        return QFileDialog::getOpenFileNames(this, QString(), QString(), filter);
    const QString one = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    // A cancelled dialog gives an empty string. Wrapped in a list it would count as one file and
    // be reported as a refused picture, so it becomes an empty list instead.
    return one.isEmpty() ? QStringList() : QStringList{one};
}

void VerifyPicCompareWidget::onSlotUploadFunc()
{
    const QStringList files = choose(true);
    // A cancelled upload leaves the slots as they were.
    if (files.isEmpty())
        return;
    const QStringList pictures = readable(files);
    // Every slot is written, not only those with a new picture: three readable files fill slots 0
    // to 2 and blank 3 to 7. Files after the eighth are not used, and if all were refused, all
    // slots end up empty.
    for (int i = 0; i < m_slots.size(); ++i)
        m_slots[i]->setPicturePath(i < pictures.size() ? pictures[i] : QString());
    m_slots.first()->select();
}

// Keeps the order of the files that pass. Of five files with the second and fourth refused, it
// returns the other three, and the message names the second only.
QStringList VerifyPicCompareWidget::readable(const QStringList &files)
{
    // A picture that cannot be sent is said once and left out.
    QStringList pictures;
    QString refusal;
    for (const QString &file : files) {
        PictureFile::Refusal why = PictureFile::Refusal::None;
        if (PictureFile::probe(file, PictureFile::photos(), &why).isValid())
            pictures << file;
        else if (refusal.isEmpty())
            refusal = QDir::toNativeSeparators(file) + QLatin1Char('\n') + PictureFile::message(why);
    }
    // Shown after the loop, so a batch with several bad files brings up one message box rather
    // than one for each.
    if (!refusal.isEmpty())
        ZMessageBox::showMessage(refusal, ZMessageBox::Ok);
    return pictures;
}

void VerifyPicCompareWidget::onSlotChangeFunc()
{
    // sender() is set only while a signal is being delivered; called directly, this slot does
    // nothing.
    auto *slot = qobject_cast<ShortListLabel *>(sender());
    if (!slot)
        return;
    // A cancelled dialog and a refused file both give an empty list, and the slot then keeps the
    // picture it had.
    const QStringList files = readable(choose(false));
    if (!files.isEmpty())
        slot->setPicturePath(files.first());
}

// Makes the clicked slot the current one and unselects the rest, so a single slot supplies the
// picture of the next search.
void VerifyPicCompareWidget::onSlotUnSelectedFunc()
{
    auto *slot = qobject_cast<ShortListLabel *>(sender());
    if (!slot)
        return;
    // The tiles shown were found for the slot selected before and would be misread beside the new
    // one.
    m_results->clear();
    m_current = slot;
    m_picture.clear();
    for (ShortListLabel *other : m_slots) {
        if (other != slot)
            other->unselect();
    }
}

// Sends the current slot's picture to the chosen server. Each check that fails returns before
// anything is sent, and the wait begins only once the request is out.
void VerifyPicCompareWidget::onSlotPictureSearchFunc()
{
    // Index 0 is not accepted as a server, and -1 means that nothing is selected; both ask the
    // operator to choose.
    if (m_servers->currentIndex() <= 0) {
        ZMessageBox::showMessage(tr("select a server,please!"), ZMessageBox::Ok);
        return;
    }
    m_results->clear();
    // One search at a time: replies are matched by the running wait alone, so with two requests
    // out they could not be told apart.
    if (m_waitBox->isWaiting())
        return;
    // The file is read at each search, not when it was chosen, so a picture changed in the slot
    // meanwhile is the one sent. An empty result is handled below like a missing slot.
    if (m_current)
        m_picture = PictureFile::contents(m_current->picturePath(), PictureFile::photos());
    if (!m_current || m_picture.isEmpty()) {
        ZMessageBox::showMessage(tr("select a picture,please!"), ZMessageBox::Ok);
        return;
    }
    const auto server = m_servers->currentData(Qt::UserRole).value<VerifyServerInfo>();
    int serverId = 0;
    const SearchServerCheck::Outcome outcome =
        SearchServerCheck::check(server, *FaceCompareDataManager::instance(), &serverId);
    if (outcome == SearchServerCheck::NotLoggedIn)
        ZMessageBox::showMessage(SearchServerCheck::notLoggedInText(), ZMessageBox::Ok);
    // Being logged out has been reported above; any other outcome that forbids sending ends the
    // search without a message.
    if (outcome != SearchServerCheck::Send)
        return;
    // Anything but 0 counts as not sent. Beginning a wait then would hold the page for a reply to
    // a request that never went out.
    if (FaceServerPort::instance()->searchByPicture(m_threshold->value(), m_picture, QString::number(serverId)) != 0)
        return;
    m_waitBox->begin();
}

void VerifyPicCompareWidget::onSlotTimeoutWait()
{
    if (m_waitBox->giveUpIfExpired())
        emit signalToCloseWait();
}

void VerifyPicCompareWidget::onAnswer(const FaceNoticeView &answer)
{
    const auto view = answer.as<FaceSearchNoticeView>();
    // A search by text is never sent from here: its faces are not shown.
    if (view.isTextSearchAnswer()) {
        if (view.claimedItems() <= 0)
            ZMessageBox::showMessage(tr("no result found!"), ZMessageBox::Ok);
        return;
    }
    // Only the answer of the running search is shown: after a wait gave up
    // (the operator was told), its late answer is dropped.
    if (!view.isPictureSearchAnswer() || m_waitBox->takeAnswer() != SearchWait::Answer::Awaited)
        return;
    // Ended before the tiles and the message box appear, so neither comes up under a running wait.
    emit signalToCloseWait();
    showResults(view.targets());
    // Goes by the number the reply claims, not by the tiles left after the threshold was applied.
    if (view.claimedItems() <= 0)
        ZMessageBox::showMessage(tr("no result found!"), ZMessageBox::Ok);
}

void VerifyPicCompareWidget::showResults(const QList<FaceTargetInfo> &items)
{
    m_results->clear();
    // The threshold as it stands now, not the one the search was sent with.
    const int threshold = m_threshold->value();
    for (const FaceTargetInfo &item : items) {
        const VerifyAlarmInfo::VerifyPersonInfo person = VerifyAlarmInfo::VerifyPersonInfo::fromTarget(item);
        // The threshold itself passes: at 85, a face rated 85 is shown and one rated 84 is left
        // out.
        if (person.rate < threshold)
            continue;
        // Constructing the item with the list as its parent also adds it there. The person goes
        // under Qt::UserRole, which is where the delegate's paint() looks for it.
        auto *entry = new QListWidgetItem(m_results);
        entry->setData(Qt::UserRole, QVariant::fromValue(person));
    }
    // New items carry no size hint yet, and the delegate does not supply one.
    applyTileSize();
}

void VerifyPicCompareWidget::applyTileSize()
{
    // Four tiles to a row: a list 800 wide gives 800 / 4 - 4 = 196 each, 784 together, and the
    // remaining 16 leave room for the border and padding.
    const QSize tile(m_results->width() / 4 - 4, TileHeight);
    for (int i = 0; i < m_results->count(); ++i)
        m_results->item(i)->setSizeHint(tile);
}

void VerifyPicCompareWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The tile width derives from the list's width, so the hints stored in the items go stale with
    // every resize.
    applyTileSize();
}

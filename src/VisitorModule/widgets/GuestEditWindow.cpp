/*
 * Runs a form that collects one person's details and a captured photo and hands them to m_flow,
 * which decides and stores. The constructor builds the form, fills the organisation menu, connects
 * the signals and last of all joins the MessageCenter's listeners. From then on notices go through
 * dispatchMessage() to the flow, and its outcome returns later through a callback to
 * showCapture(). Saving reads the widgets into a Form, shows the flow's message and announces a
 * stored person. The editor leaves the listeners on every way out: by closeEditor(), by a close
 * event and in the destructor.
 */
#include "GuestEditWindow.h"

#include "AlarmNoticeView.h"
#include "Label.h"
#include "MessageCenter.h"
#include "OrgKey.h"
#include "SqlVisitorDatabase.h"
#include "WidgetTools.h"
#include "WindowTranslucency.h"
#include "ZMenu.h"
#include "ZMessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <qdrawutil.h>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {
// The form's designed widths; longer texts widen their widgets.
constexpr int CaptionWidth = 40;
constexpr int GenderWidth = 50;
constexpr int FieldWidth = 100;
constexpr int TakePictureWidth = 54;
}  // namespace

GuestEditWindow::GuestEditWindow(PersonLibraryPort *library, const PersonPhotos &photos)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      m_flow(SqlVisitorDatabase::instance(), library, photos)
{
    setWindowModality(Qt::ApplicationModal);
    WindowTranslucency::applyTo(this);
    // Closing deletes the editor, so it has to be created with new, and callers must not use their
    // pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(543, 544);
    setStyleSheet(QStringLiteral(
        "QLineEdit{border: 1px solid rgb(200,201,204);border-radius: 1px;}QComboBox{border: 1px solid "
        "rgb(200,201,204);border-radius: 1px;}QPushButton{border: 1px solid rgb(200,201,204);border-radius: "
        "3px;background-color: rgb(255, 255, 255);}QPushButton::hover{ background:#C0E7FF; }"));

    auto *title = new Label(tr("Add Guest"), this);
    title->move(27, 15);
    m_close = new QPushButton(QStringLiteral("X"), this);
    m_close->setGeometry(521, 10, 15, 15);
    m_close->setStyleSheet(QStringLiteral("QPushButton::hover{ background:rgb(217,43,43); }"));

    auto *formGrid = new QGridLayout;
    formGrid->setContentsMargins(70, 50, 67, 0);
    formGrid->setVerticalSpacing(10);
    formGrid->setHorizontalSpacing(0);
    // Captions, choices and buttons are as wide as their texts in the
    // current language, and never narrower than the form's design.
    // With no spacing in the grid, every caption keeps a space before its field.
    auto fixedLabel = [this](const QString &text, Qt::Alignment align = Qt::AlignLeft, int width = CaptionWidth) {
        auto *l = new QLabel(text, this);
        l->setAlignment(align | Qt::AlignVCenter);
        // A width of 0, as for "Gender:" and "Number:", sets no designed minimum, so the caption
        // takes just what its text needs.
        WidgetTools::KeepCaptionClear(l, width);
        return l;
    };
    m_name = new QLineEdit(this);
    m_name->setFixedWidth(100);
    m_gender = new QComboBox(this);
    m_gender->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_gender->addItems({tr("Male"), tr("Femal")});
    WidgetTools::WidenToEntries(m_gender, GenderWidth);
    m_orgButton = new QPushButton(tr("Please Select"), this);
    // Only a minimum, so that a long organisation name can widen the button once chosen.
    m_orgButton->setMinimumWidth(FieldWidth);
    m_orgMenu = new ZMenu(this);
    m_orgButton->setMenu(m_orgMenu);
    m_credential = new QComboBox(this);
    m_credential->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_credential->addItems({tr("ID Card"), tr("Passport"), tr("Driver's license")});
    WidgetTools::WidenToEntries(m_credential, FieldWidth);
    m_number = new QLineEdit(this);
    m_number->setFixedWidth(155);
    m_unit = new QLineEdit(this);
    formGrid->addWidget(fixedLabel(tr("Name:")), 0, 0);
    formGrid->addWidget(m_name, 0, 1, Qt::AlignLeft);
    formGrid->addWidget(fixedLabel(tr("Gender:"), Qt::AlignLeft, 0), 0, 2, Qt::AlignRight);
    formGrid->addWidget(m_gender, 0, 3, Qt::AlignLeft);
    formGrid->addWidget(fixedLabel(tr("Organization:")), 1, 0);
    formGrid->addWidget(m_orgButton, 1, 1, Qt::AlignLeft);
    formGrid->addWidget(fixedLabel(tr("Cred:"), Qt::AlignRight), 2, 0);
    formGrid->addWidget(m_credential, 2, 1, Qt::AlignLeft);
    formGrid->addWidget(fixedLabel(tr("Number:"), Qt::AlignLeft, 0), 2, 2, Qt::AlignRight);
    formGrid->addWidget(m_number, 2, 3, Qt::AlignLeft);
    formGrid->addWidget(fixedLabel(tr("Unit:")), 3, 0);
    formGrid->addWidget(m_unit, 3, 1, 1, 3);

    auto *picGrid = new QGridLayout;
    picGrid->setContentsMargins(0, 0, 0, 50);
    picGrid->setSpacing(0);
    const QString dashed = QStringLiteral("border: 2px dashed rgb(200,201,204);");
    auto *card = new QLabel(this);
    card->setFixedSize(271, 198);
    card->setStyleSheet(dashed);
    card->setPixmap(QPixmap(QStringLiteral(":/vistor/idcard")).scaled(card->size()));
    m_photo = new QLabel(this);
    m_photo->setFixedSize(160, 200);
    m_photo->setStyleSheet(dashed);
    m_takePic = new QPushButton(tr("Take Pic"), this);
    m_takePic->setMinimumWidth(TakePictureWidth);
    auto *takeRow = new QHBoxLayout;
    takeRow->setContentsMargins(0, 10, 0, 10);
    takeRow->addWidget(m_takePic);
    picGrid->addWidget(new QLabel(tr("Picinfo:"), this), 0, 1);
    picGrid->addWidget(card, 1, 0);
    picGrid->addWidget(m_photo, 1, 1);
    picGrid->addLayout(takeRow, 2, 1);

    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 20);
    m_saveContinue = new QPushButton(tr("Save and Continue"), this);
    m_save = new QPushButton(tr("Save"), this);
    for (QPushButton *b : {m_saveContinue, m_save}) {
        b->setFixedSize(128, 24);
        bottom->addWidget(b);
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 3, 5, 7);
    outer->addLayout(formGrid);
    outer->addLayout(picGrid);
    outer->addLayout(bottom);
    // The room is the fixed window width less the outer margins: 543 - 5 - 5 = 533. It is measured
    // here because all rows of the form must be in place first.
    yieldFormMargins(formGrid, width() - outer->contentsMargins().left() - outer->contentsMargins().right());

    loadOrganisations();
    connectSignals();
    // Captures come through the alarm road, as to every listener that does
    // not ask for all alarms.
    MessageCenter::instance()->addListener(this);
}

void GuestEditWindow::yieldFormMargins(QGridLayout *form, int room)
{
    // In a wider font than designed (a system without the font's
    // substitute) the captions and lists need more than the fixed window
    // leaves between the form's margins: the margins give way, never the
    // texts. Measured as shown, under the dialog's sheet.
    ensurePolished();
    // Drops sizes the layout may have cached before the style sheet was applied, so that the next
    // line measures anew.
    form->invalidate();
    // The minimum width includes the form's own margins, so each pixel taken off a margin takes
    // one off the excess.
    const int over = form->minimumSize().width() - room;
    if (over <= 0)
        return;
    QMargins margins = form->contentsMargins();
    // The excess is split in halves, the left taking the odd pixel. With 21 over, the margins go
    // from 70 and 67 to 59 and 57. With 150 over, the left gives all its 70 and the right would
    // owe 80, so it stops at 0.
    const int left = qMin(margins.left(), (over + 1) / 2);
    margins.setLeft(margins.left() - left);
    margins.setRight(qMax(0, margins.right() - (over - left)));
    form->setContentsMargins(margins);
}

// Covers an editor deleted without being closed; the listener list must not keep a pointer to it.
GuestEditWindow::~GuestEditWindow()
{
    leaveAlarmRoad();
}

// May run several times for one editor, since closeEditor(), closeEvent() and the destructor all
// call it. Without a message centre there is nothing to leave.
void GuestEditWindow::leaveAlarmRoad()
{
    if (MessageCenter *centre = MessageCenter::existingInstance())
        centre->removeListener(this);
}

void GuestEditWindow::loadOrganisations()
{
    m_orgs.clear();
    SqlVisitorDatabase::instance()->queryOrgs(m_orgs);
    // Top-level organisations are those with parent id 0, so the walk starts there with no
    // ancestors.
    addOrgMenus(m_orgMenu, 0, {});
}

// Adds a submenu for each organisation under parentId and calls itself for that one's children.
// The set of ancestors is passed by value, so each branch knows only its own path and siblings do
// not block each other.
void GuestEditWindow::addOrgMenus(ZMenu *menu, int parentId, QSet<int> ancestors)
{
    ancestors.insert(parentId);
    for (const OrgInfo &org : qAsConst(m_orgs)) {
        // Skipping ids already on the path stops endless recursion on circular records. With 5
        // under 0 and another record of 5 under 5, the second is left out because 5 is already an
        // ancestor.
        if (org.parentId != parentId || ancestors.contains(org.orgId))
            continue;
        auto *sub = new ZMenu(org.name, menu);
        sub->setObjectName(OrgKey::make(org.parentId, org.orgId));
        menu->addMenu(sub);
        // Each submenu passes its presses to the menu above, so the single connection on the top
        // menu hears all depths.
        connect(sub, &ZMenu::signalPressed, menu, &ZMenu::signalPressed);
        addOrgMenus(sub, org.orgId, ancestors);
    }
}

void GuestEditWindow::connectSignals()
{
    // The lambda fixes stayOpen to false; connected directly, the button's own checked flag would
    // be taken for it.
    connect(m_save, &QPushButton::clicked, this, [this] { save(false); });
    connect(m_saveContinue, &QPushButton::clicked, this, &GuestEditWindow::saveAndContinue);
    connect(m_close, &QPushButton::clicked, this, &GuestEditWindow::closeEditor);
    connect(m_takePic, &QPushButton::clicked, this, &GuestEditWindow::toggleCapture);
    // The callback holds this editor's pointer, which is valid as long as the flow, a member,
    // exists.
    m_flow.setCaptureDone([this](PersonEditFlow::Capture outcome) { showCapture(outcome); });
    connect(m_orgMenu, &ZMenu::signalPressed, this, &GuestEditWindow::onOrganisationPressed);
}

void GuestEditWindow::setBlack(bool black)
{
    m_flow.setBlack(black);
    if (black) {
        m_orgButton->setText(tr("Black Person"));
        // A black-list person belongs to no organisation, so the menu behind the button must stay
        // out of reach.
        m_orgButton->setEnabled(false);
    }
}

void GuestEditWindow::onOrganisationPressed(const QString &name, const QString &key)
{
    // A press in the top menu beside its entries names no organisation.
    if (OrgKey::orgId(key) <= 0)
        return;
    // Closes the top menu, since the press may have come from a submenu deep below it.
    m_orgMenu->close();
    m_orgButton->setText(name);
    m_flow.setOrganisation(OrgKey::orgId(key));
}

// Once the flow reports that it is waiting, the button is disabled; showCapture() enables it again
// when a picture is taken.
void GuestEditWindow::toggleCapture()
{
    if (m_flow.toggleCapture()) {
        m_takePic->setText(tr("recing"));
        m_takePic->setEnabled(false);
    }
}

// The pointer must be to a DEVICENOTICE, as it is cast without a check; null is ignored.
void GuestEditWindow::dispatchMessage(void *notice)
{
    if (!notice)
        return;
    const AlarmNoticeView capture(*static_cast<DEVICENOTICE *>(notice));
    // Its outcome comes once its picture is decoded.
    m_flow.takeCapture(capture.code(), capture.alarmType(), capture.picturePath());
}

void GuestEditWindow::showCapture(PersonEditFlow::Capture outcome)
{
    switch (outcome) {
    case PersonEditFlow::PictureUnreadable:
        ZMessageBox::showMessage(tr("picture load fail!"), ZMessageBox::Ok);
        break;
    case PersonEditFlow::FeatureTooLong:
        ZMessageBox::showMessage(tr("The face feature is longer than a person record holds!"), ZMessageBox::Ok);
        break;
    case PersonEditFlow::Taken:
        // The picture is stretched to the label's 160 by 200 without keeping its proportions.
        m_photo->setPixmap(QPixmap::fromImage(m_flow.photo()).scaled(m_photo->size()));
        m_takePic->setText(tr("Take Pic"));
        m_takePic->setEnabled(true);
        ZMessageBox::showMessage(tr("Recognition Successfull!"), ZMessageBox::Ok);
        break;
    // These outcomes leave the form as it is and show no message, so ordinary notices do not
    // disturb the operator.
    case PersonEditFlow::Ignored:
    case PersonEditFlow::Decoding:
    case PersonEditFlow::NoFeature:
        break;
    }
}

// Gender and credential are passed as list rows, not texts, so they do not depend on the language;
// the order of the entries must stay.
PersonEditFlow::Form GuestEditWindow::form() const
{
    PersonEditFlow::Form f;
    f.name = m_name->text();
    f.number = m_number->text();
    f.unit = m_unit->text();
    f.sex = m_gender->currentIndex();
    f.credential = m_credential->currentIndex();
    return f;
}

// The flow's message is shown for success and failure alike. The result is 0 only when the person
// was stored, and saveAndContinue() relies on that before it clears anything.
int GuestEditWindow::save(bool stayOpen)
{
    QString message;
    const PersonEditFlow::Save outcome = m_flow.save(form(), &message);
    ZMessageBox::showMessage(message, ZMessageBox::Ok);
    if (outcome == PersonEditFlow::Refused)
        return -1;
    // A failed write or insert keeps the form for another try.
    if (outcome != PersonEditFlow::Saved)
        return -1;
    // Sent while the flow still holds the stored person, before saveAndContinue() resets it or the
    // editor closes.
    emit personAdded(m_flow.person().org);
    if (!stayOpen)
        closeEditor();
    return 0;
}

void GuestEditWindow::saveAndContinue()
{
    if (save(true) != 0)
        return;
    m_flow.resetForNext();
    m_photo->clear();
    m_name->clear();
    m_number->clear();
    m_unit->clear();
    m_gender->setCurrentIndex(0);
    // A black-list editor stays one for the next person, so its button keeps "Black Person".
    if (!m_flow.isBlack())
        m_orgButton->setText(tr("Please Select"));
}

void GuestEditWindow::closeEditor()
{
    leaveAlarmRoad();
    close();
}

// Catches closings that bypass closeEditor(), such as one from the window system. Deletion comes
// only later, so leaving here keeps notices from a closed editor.
void GuestEditWindow::closeEvent(QCloseEvent *event)
{
    leaveAlarmRoad();
    QWidget::closeEvent(event);
}

// The window has no title bar, so it is dragged by hand. The offset from its corner to the pointer
// is kept: pressed at (130, 120) with the window at (100, 100), it is (30, 20), and a move to
// (200, 150) puts the window at (170, 130).
void GuestEditWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void GuestEditWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void GuestEditWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void GuestEditWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The same border as the outer layout's margins, so the widgets stay inside the frame.
    const QMargins edges(5, 3, 5, 7);
    const QRect body = rect().marginsRemoved(QMargins(5, 5, 5, 5));
    // The shadow picture's corners and edges stretched around the border.
    if (!WindowTranslucency::paintOpaqueFrame(p, this, Qt::white))
        qDrawBorderPixmap(&p, rect(), edges, QPixmap(QStringLiteral(":/background/shadow")));
    // Painted after the frame, as the white body covers its middle, and the blue strip of 3 pixels
    // then lies on top of the body.
    p.fillRect(body, Qt::white);
    p.fillRect(QRect(body.left(), body.top(), body.width(), 3), QColor(7, 130, 237));
}

/*
 * Builds a form for one event, fills it from a copy of the record and writes the operator's
 * changes back through a store port. setEvent fills the fields; OK and Update each change a fresh
 * copy, hand it to the store and take it over as the form's record only when the store accepts it.
 * Captions and radio buttons are kept in arrays whose order ties them to their texts and stored
 * values. The picture is not set on its label but drawn by the event filter when the label paints.
 */
#include "EventDealwithWidget.h"

#include "AlarmTypeCatalogue.h"
#include "CDevManager.h"
#include "DeviceDBInfo.h"
#include "ShownPicture.h"
#include "SqlEventStore.h"
#include "Utf8Text.h"
#include "WidgetTools.h"
#include "ZMessageBox.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The position in this table is also the radio button's id and its index in m_dispose, so table,
// buttons and their texts must keep one order.
const int kDisposeValues[4] = {EventDealwithWidget::NotReceipt, EventDealwithWidget::AlarmReceipt,
                               EventDealwithWidget::Disposed, EventDealwithWidget::Ignored};
// Pixel width at which the device and channel texts are cut.
const int kValueWidth = 114;

const char *const kFormStyle =
    "QWidget{ font-size:12px; font-family:\"Microsoft YaHei\"; }"
    "QLabel{ background:transparent; }"
    "QLineEdit, QPlainTextEdit{ border:1px solid #bbbbbb; }"
    "QPushButton{ min-width:74px; max-width:74px; min-height:26px; max-height:26px;"
    " border:1px solid #32b332; color:#555555; }"
    "QPushButton::hover{ color:#000000; }"
    "QPushButton::pressed{ border:1px solid #bbbbbb; }"
    "QRadioButton{ spacing:5px; font-size:12px; color:#434343; }"
    "QRadioButton::indicator{ width:12px; height:12px; }"
    "QRadioButton::indicator:checked{ image:url(:/common/radio_checked); }"
    "QRadioButton::indicator:unchecked{ image:url(:/common/radio_normal); }"
    "QRadioButton::indicator:unchecked:hover{ image:url(:/common/radio_normal); }"
    "QRadioButton::indicator:disabled{ image:url(:/common/radio_normal); }";

// Turns a stored result into a button index: 1001 gives 2, while a value not in the table, such as
// 7, gives 0.
int disposeIndex(int dispose)
{
    for (int i = 0; i < 4; ++i)
        if (kDisposeValues[i] == dispose)
            return i;
    return 0;  // an unknown stored value shows as not receipted
}

// The tooltip keeps the full text, since the label may show only its beginning.
void showElided(QLabel *label, const QString &text)
{
    label->setText(WidgetTools::ElideText(label->font(), text, kValueWidth));
    label->setToolTip(text);
}
}  // namespace

bool EventDealwithWidget::needsPerson(int dispose)
{
    return dispose == AlarmReceipt || dispose == Disposed;
}

// Creates the next caption without text and records it in m_captions; translateLanguage fills it
// by position. The array has nine places and there is no bounds check, so a tenth call needs a
// larger array and one more text.
QLabel *EventDealwithWidget::caption(int minWidth)
{
    auto *label = new QLabel(this);
    label->setMinimumWidth(minWidth);
    m_captions[m_captionCount++] = label;
    return label;
}

EventDealwithWidget::EventDealwithWidget(QWidget *parent) : QWidget(parent)
{
    setStyleSheet(QLatin1String(kFormStyle));
    auto *main = new QVBoxLayout(this);

    auto *row1 = new QHBoxLayout;
    m_channel = new QLabel(this);
    m_device = new QLabel(this);
    // Each caption() call from here on takes the next text: channel, device, time, type, details,
    // person, contact, dispose status, opinion. Moving a call changes which text the label gets.
    row1->addWidget(caption());
    row1->addWidget(m_channel);
    row1->addWidget(caption());
    row1->addWidget(m_device);
    row1->addStretch();

    auto *row2 = new QHBoxLayout;
    m_time = new QLabel(this);
    m_type = new QLabel(this);
    row2->addWidget(caption());
    row2->addWidget(m_time);
    row2->addWidget(caption());
    row2->addWidget(m_type);

    auto *row3 = new QHBoxLayout;
    m_picture = new QLabel(this);
    m_picture->setStyleSheet(QStringLiteral("QLabel{ background-color:#000; }"));
    m_picture->setMinimumSize(280, 180);
    // Sends the label's paint events through eventFilter, which draws the picture.
    m_picture->installEventFilter(this);
    m_shownPicture = new ShownPicture(this);
    // When the load reports a change the label repaints, and that paint fetches the picture that
    // is now ready.
    connect(m_shownPicture, &ShownPicture::changed, m_picture, qOverload<>(&QWidget::update));
    auto *detailsColumn = new QVBoxLayout;
    QLabel *detailsCaption = caption();
    detailsCaption->setStyleSheet(QStringLiteral("QLabel{ font-size:12px; }"));
    m_details = new QLabel(this);
    m_details->setStyleSheet(QStringLiteral("QLabel{ border:1px solid #bbbbbb; }"));
    m_details->setWordWrap(true);
    m_details->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_details->setMinimumHeight(160);
    detailsColumn->addWidget(detailsCaption);
    detailsColumn->addWidget(m_details);
    detailsColumn->addStretch();
    row3->addWidget(m_picture);
    row3->addLayout(detailsColumn);

    auto *row4 = new QHBoxLayout;
    auto *handlingColumn = new QVBoxLayout;
    auto *personRow = new QHBoxLayout;
    QLabel *personCaption = caption();
    personCaption->setAlignment(Qt::AlignCenter);
    m_person = new QLineEdit(this);
    m_person->setFixedSize(113, 24);
    personRow->addWidget(personCaption);
    personRow->addWidget(m_person);
    auto *contactRow = new QHBoxLayout;
    m_contact = new QLineEdit(this);
    m_contact->setFixedSize(113, 24);
    contactRow->addWidget(caption());
    contactRow->addWidget(m_contact);
    auto *disposeRow = new QHBoxLayout;
    QLabel *disposeCaption = caption();
    disposeCaption->setAlignment(Qt::AlignCenter);
    disposeRow->addWidget(disposeCaption);
    m_disposeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        m_dispose[i] = new QRadioButton(this);
        // The id equals the index in kDisposeValues, so checkedDispose can turn checkedId back
        // into a stored value.
        m_disposeGroup->addButton(m_dispose[i], i);
        disposeRow->addWidget(m_dispose[i]);
    }
    m_dispose[0]->setChecked(true);
    disposeRow->addStretch();
    handlingColumn->addLayout(personRow);
    handlingColumn->addLayout(contactRow);
    handlingColumn->addLayout(disposeRow);
    handlingColumn->addStretch();
    auto *opinionColumn = new QVBoxLayout;
    m_opinion = new QPlainTextEdit(this);
    m_opinion->setFixedHeight(160);
    opinionColumn->addWidget(caption());
    opinionColumn->addWidget(m_opinion);
    opinionColumn->addStretch();
    row4->addLayout(handlingColumn);
    row4->addLayout(opinionColumn);

    auto *buttons = new QHBoxLayout;
    m_update = new QPushButton(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    buttons->addStretch();
    buttons->addWidget(m_update);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    main->addLayout(row1);
    main->addLayout(row2);
    main->addLayout(row3);
    main->addLayout(row4);
    main->addStretch();
    main->addLayout(buttons);

    connect(m_update, &QPushButton::clicked, this, &EventDealwithWidget::onClickedUpdate);
    connect(m_ok, &QPushButton::clicked, this, &EventDealwithWidget::onClickedDealwith);
    connect(m_cancel, &QPushButton::clicked, this, &EventDealwithWidget::onClickedCancel);
    // Runs last because it writes to the buttons and to every caption built above.
    translateLanguage();
}

void EventDealwithWidget::translateLanguage()
{
    // Same order as the captions are built.
    const QString texts[9] = {tr("Channel:"), tr("Device:"), tr("Time:"), tr("Type:"), tr("Details:"),
                              tr("Person:"), tr("Contact:"), tr("Dispose Status:"), tr("Opinion:")};
    // Goes by the number of captions built, so no empty place in the array is touched.
    for (int i = 0; i < m_captionCount; ++i)
        m_captions[i]->setText(texts[i]);
    m_dispose[0]->setText(tr("Not Receipt"));
    m_dispose[1]->setText(tr("Alarm Receipt"));
    m_dispose[2]->setText(tr("Disposed"));
    m_dispose[3]->setText(tr("Ignored"));
    m_update->setText(tr("Update"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Cancel"));
}

// Decided at each call, so a store set after construction is used from the next save on.
EventStorePort *EventDealwithWidget::store() const
{
    return m_store ? m_store : SqlEventStore::programStore();
}

// Copies the record, so the caller's object is not needed afterwards and edits do not reach it. A
// null pointer leaves the form as it was.
void EventDealwithWidget::setEvent(EventDBInfo *event)
{
    if (!event)
        return;
    m_event = *event;
    DeviceDBInfo device;
    QString deviceName;
    if (CDevManager::instance()->getDevice(m_event.dev, device))
        deviceName = device.name;
    // Covers both a device that was not found and one without a name: the device number stands in.
    if (deviceName.isEmpty())
        deviceName = QString::number(m_event.dev);
    showElided(m_device, deviceName);
    showElided(m_channel, AlarmTypeCatalogue::sourceName(m_event.dev, m_event.chan, m_event.alarmSubType));
    m_time->setText(Utf8Text::read(m_event.alarmTime));
    m_type->setText(AlarmTypeCatalogue::name(m_event.alarmType));
    // The details field shows the name of the sub type, the type field above that of the main
    // type.
    m_details->setText(AlarmTypeCatalogue::name(m_event.alarmSubType));
    m_person->setText(Utf8Text::read(m_event.dealMan));
    m_contact->setText(Utf8Text::read(m_event.linkInfo));
    m_opinion->setPlainText(Utf8Text::read(m_event.dealView));
    // The group is exclusive, so checking one button clears the one left from the previous event.
    m_dispose[disposeIndex(m_event.dealResult)]->setChecked(true);
    update();
}

// checkedId is -1 when no button is checked; that counts as not receipted and keeps the table from
// being read at -1.
int EventDealwithWidget::checkedDispose() const
{
    const int index = m_disposeGroup->checkedId();
    return index >= 0 ? kDisposeValues[index] : NotReceipt;
}

QRadioButton *EventDealwithWidget::disposeButton(int dispose) const
{
    return m_dispose[disposeIndex(dispose)];
}

void EventDealwithWidget::onClickedDealwith()
{
    const QString person = m_person->text();
    const int dispose = checkedDispose();
    // Checked before anything is copied or stored; the form stays open with the cursor in the
    // empty field.
    if (person.isEmpty() && needsPerson(dispose)) {
        m_person->setFocus();
        ZMessageBox::showMessage(tr("person must be offered!"), ZMessageBox::Ok);
        return;
    }
    // Works on a copy, so a failed save leaves m_event as it was before.
    EventDBInfo changed = m_event;
    changed.dealState = HandledState;
    changed.dealResult = dispose;
    // Relies on the order of the enum values: 1001 (Disposed) and 1002 (Ignored) lose the mark, 0
    // and 100 keep it.
    if (dispose >= Disposed)
        changed.marked = 0;
    Utf8Text::copy(changed.dealMan, person);
    Utf8Text::copy(changed.linkInfo, m_contact->text());
    Utf8Text::copy(changed.dealView, m_opinion->toPlainText());
    if (!store()->updateEvent(changed, false)) {
        // The operator's words stay in the form for another try.
        ZMessageBox::showMessage(tr("The handling could not be saved, please try again!"), ZMessageBox::Ok);
        return;
    }
    // Reached only after a successful save, so the form asks to be closed only when the handling
    // is stored.
    m_event = changed;
    emit closeMe();
}

void EventDealwithWidget::onClickedUpdate()
{
    // Only levels 0 to 3 can be raised: 3 becomes 4, while 4 or a negative level returns without a
    // store call.
    if (m_event.alarmLevel < 0 || m_event.alarmLevel >= TopLevel)
        return;
    EventDBInfo raised = m_event;
    ++raised.alarmLevel;
    // The form's record follows only a level the store took.
    if (store()->updateEvent(raised, true))
        m_event = raised;
}

// Fields are copied into the record only in onClickedDealwith, so leaving this way writes nothing.
void EventDealwithWidget::onClickedCancel()
{
    emit closeMe();
}

// Draws the picture in place of the label's own painting. Asking again at each paint lets a new
// event or a new label size take effect without a separate load step.
bool EventDealwithWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Paint) {
        // Decoded once on a worker at the label's size; painted again once read.
        m_shownPicture->ask(Utf8Text::read(m_event.picture), m_picture->size(), Qt::IgnoreAspectRatio);
        const QPixmap picture = m_shownPicture->shownOr(QPixmap());
        // With no picture to show yet, the event falls through and the label paints its black
        // background.
        if (!picture.isNull()) {
            QPainter p(m_picture);
            // Stretched to fill the whole label, whatever the picture's proportions. Returning
            // true then keeps QLabel from painting over it.
            p.drawPixmap(m_picture->rect(), picture);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

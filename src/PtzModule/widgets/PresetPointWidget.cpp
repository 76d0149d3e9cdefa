/*
 * Shows one channel's presets in an editable combo box and passes clicks on its three buttons to
 * m_book. Choosing a channel points the book at it and refills the combo from the book's items,
 * with the preset id as each row's data. The setting and delete handlers ask the book first and
 * touch the combo only when it reports success, so a refused request leaves the list as it was.
 */
#include "PresetPointWidget.h"

#include "PtzPictures.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the "position to" and "setting" buttons, so that a change here keeps the pair alike.
const char kTextButtonSheet[] =
    "QPushButton{border:1px solid lightgray;background:#ffffff;min-height:21px;max-height:21px;padding:0px;}"
    "QPushButton:hover{border:1px solid lightgreen;}"
    "QPushButton:pressed{border:1px solid blue;color:#343434;}";

}  // namespace

PresetPointWidget::PresetPointWidget(QWidget *parent, PtzPort *port)
    : QWidget(parent), m_book(port)
{
    PtzPictures::init();
    m_list = new QComboBox(this);
    m_list->setEditable(true);
    m_list->setFixedSize(130, 23);
    // NoInsert keeps Enter in the edit field from creating a row. Rows come from fillList() and
    // the setting handler, which attach the id that currentNumber() reads back.
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setStyleSheet(QStringLiteral(
        "QComboBox::drop-down{border:none;width:18px;}"
        "QComboBox::down-arrow{image:url(:/common/down-arrow);}"));
    m_delete = new QPushButton(this);
    m_delete->setFixedSize(30, 23);
    m_delete->setToolTip(tr("delete"));
    m_delete->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;min-height:23px;max-height:23px;padding:0px;background-color:transparent;"
        "background-image:url(:/resourceManage/delete);background-position:center;background-repeat:no-repeat;}"
        "QPushButton:hover{background-image:url(:/resourceManage/delete_hover);}"
        "QPushButton:pressed{background-image:url(:/resourceManage/delete_press);}"));
    m_position = new QPushButton(tr("position to"), this);
    m_position->setFixedSize(80, 23);
    m_position->setToolTip(tr("pos to preset point"));
    m_position->setStyleSheet(QString::fromLatin1(kTextButtonSheet));
    m_setting = new QPushButton(tr("setting"), this);
    m_setting->setFixedSize(80, 23);
    m_setting->setToolTip(tr("add preset point"));
    m_setting->setStyleSheet(QString::fromLatin1(kTextButtonSheet));

    m_firstRow = new QHBoxLayout;
    m_firstRow->addWidget(m_list);
    m_firstRow->addWidget(m_delete);
    m_secondRow = new QHBoxLayout;
    m_secondRow->addWidget(m_position);
    m_secondRow->addWidget(m_setting);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_firstRow);
    m_layout->addLayout(m_secondRow);

    connect(m_setting, &QPushButton::clicked, this, &PresetPointWidget::onSlotSettingPresetpointFunc);
    connect(m_position, &QPushButton::clicked, this, &PresetPointWidget::onSlotPositiontoPresetpointFunc);
    connect(m_delete, &QPushButton::clicked, this, &PresetPointWidget::onSlotDeletePresetpointFunc);
}

void PresetPointWidget::setChannel(int device, int channel)
{
    // The book must switch first, because fillList() reads its items.
    m_book.setChannel(device, channel);
    fillList();
}

void PresetPointWidget::fillList()
{
    m_list->clear();
    for (const PresetPointDBInfo &p : m_book.items())
        m_list->addItem(p.name, p.presetPointId);
}

// With no row selected the result is 0, even if text stands in the edit field.
int PresetPointWidget::currentNumber() const
{
    return m_list->currentIndex() >= 0 ? m_list->currentData().toInt() : 0;
}

void PresetPointWidget::onSlotSettingPresetpointFunc()
{
    // On a negative row the combo is left alone. Otherwise row indexes the book's items, while the
    // new combo entry goes to the end and is selected there: with three presets listed, the fourth
    // gets index 3.
    const int row = m_book.add(m_list->currentText());
    if (row < 0)
        return;
    const PresetPointDBInfo &p = m_book.items().at(row);
    m_list->addItem(p.name, p.presetPointId);
    m_list->setCurrentIndex(m_list->count() - 1);
}

void PresetPointWidget::onSlotPositiontoPresetpointFunc()
{
    // The edit text can differ from the selected row's name, so the book gets both the text and
    // the row's id.
    m_book.goTo(m_list->currentText(), currentNumber());
}

void PresetPointWidget::onSlotDeletePresetpointFunc()
{
    const int index = m_list->currentIndex();
    // The book is asked even when no row is selected, then with id 0; the index test keeps
    // removeItem() from running without a row.
    if (m_book.remove(m_list->currentText(), currentNumber(), m_cruiseBox) && index >= 0)
        m_list->removeItem(index);
}

// The "preset point" box: the channel's presets, "setting", "position to"
// and "delete". Decisions live in PresetBook.
#pragma once

#include "PresetBook.h"

#include <QWidget>

class CruiseGuard;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class PresetPointWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PresetPointWidget(QWidget *parent = nullptr, PtzPort *port = nullptr);

    void setChannel(int device, int channel);
    // Kept as a plain pointer that this class never deletes, so the guard must outlive its use
    // here. It is null until this call and is handed to m_book.remove() on a delete.
    void setCruiseBox(CruiseGuard *cruiseBox) { m_cruiseBox = cruiseBox; }
    QComboBox *list() const { return m_list; }
    QPushButton *settingButton() const { return m_setting; }
    QPushButton *positionButton() const { return m_position; }
    QPushButton *deleteButton() const { return m_delete; }

public slots:
    // These handlers take their input from the combo, not from arguments, so a direct call acts on
    // whatever is typed or selected at that moment.
    void onSlotSettingPresetpointFunc();
    void onSlotPositiontoPresetpointFunc();
    void onSlotDeletePresetpointFunc();

private:
    void fillList();
    int currentNumber() const;

    QVBoxLayout *m_layout;
    QHBoxLayout *m_firstRow;
    QHBoxLayout *m_secondRow;
    QComboBox *m_list;
    QPushButton *m_delete;
    QPushButton *m_position;
    QPushButton *m_setting;
    // Holds the presets that the combo mirrors; it is built from the constructor's port.
    PresetBook m_book;
    CruiseGuard *m_cruiseBox = nullptr;
};

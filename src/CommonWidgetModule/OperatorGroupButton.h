/*
 * Declares the row's action widget, whose signals carry the row number held at the moment a click
 * is handled.
 */
#pragma once

#include <QWidget>

class QHBoxLayout;
class OperateButton;

// Delete, modify and operate actions of one table row, reporting the row.
class OperatorGroupButton : public QWidget
{
    Q_OBJECT

public:
    explicit OperatorGroupButton(int row, QWidget *parent = nullptr);
    ~OperatorGroupButton() override;

    // Call this when the widget's table row moves; later clicks then report the new number, with
    // no reconnecting.
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }
    void setTextColor(const QString &color);
    void removeDeleteButton();
    void removeModifyButton();
    void removeSettingButton();
    void hideSettingButton();

    // These pointers stay valid after the remove and hide calls, which only hide the buttons; this
    // widget owns them.
    OperateButton *deleteButton() const { return m_deleteButton; }
    OperateButton *modifyButton() const { return m_modifyButton; }
    OperateButton *settingButton() const { return m_settingButton; }

signals:
    void deleteClicked(int);
    void modifyClicked(int);
    void operatordevice(int);
    void bt3clicked(int);

public slots:
    void deleteSlot();
    void modifySlot();
    void operatorSlot();

private:
    void takeOut(OperateButton *button);

    QHBoxLayout *m_layout = nullptr;
    OperateButton *m_deleteButton = nullptr;
    OperateButton *m_modifyButton = nullptr;
    OperateButton *m_settingButton = nullptr;
    // Has no default here; the constructor sets it.
    int m_row;
};

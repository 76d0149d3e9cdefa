// The add-point dialog of the route table: binds a preset of the channel with
// a dwell time and a speed into the shown path.
#pragma once

#include "PRESETPOINTBIND.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class CruisePathEditor;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class AddCruisePointWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AddCruisePointWidget(CruisePathEditor *editor);

    void setChannel(int device, int channel, int key);
    void reloadPresets();
    void setPathName(const QString &name) { m_pathName = name; }
    void removePreset(int number);
    QComboBox *presetList() const { return m_presets; }
    QSpinBox *timeBox() const { return m_time; }
    QSpinBox *speedBox() const { return m_speed; }
    // The widget it is opened from: it opens over that one's window.
    void setHost(QWidget *host) { m_host = host; }
    void setVisible(bool visible) override;

signals:
    void addPresetPointBind(PRESETPOINTBIND point);

public slots:
    void saveSlot();
    void cancelSlot();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void resetBoxes();

    CruisePathEditor *m_editor;
    QPointer<QWidget> m_host;
    int m_device = 0;
    int m_channel = 0;
    int m_key = 0;
    QString m_pathName;
    QPoint m_windowAtPress;
    QPoint m_mouseAtPress;
    bool m_dragging = false;
    QComboBox *m_presets;
    QSpinBox *m_time;
    QSpinBox *m_speed;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

#pragma once

#include <QWidget>

class Label;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The editor's top bar: plan name, the (hidden) virtual-screen choice and
// the Preview switch.
class PlanViewBar : public QWidget
{
    Q_OBJECT
public:
    explicit PlanViewBar(QWidget *parent = nullptr);

    QString planName() const;
    void setPlanName(const QString &name);
    int currentScreenId() const;
    void setPreviewChecked(bool checked);
    bool isPreviewChecked() const;
    // Fills the screen choice: "Select", then the screens; the first screen
    // becomes current when there is one.
    void setScreens(const QList<QPair<int, QString>> &screens);
    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *screenBox() const { return m_screens; }
    QCheckBox *previewBox() const { return m_preview; }
    void translateLanguage();

signals:
    // The preview box's check state, before the preview stops or starts.
    void previewStateChanged(int state);
    void closePlanviewVideo();
    void startPlanviewPreView();
    void signalCurrentVScreenID(int vscreenId);

private:
    void stateChangedSlot(int state);

    Label *m_title = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_screens = nullptr;
    QCheckBox *m_preview = nullptr;
};

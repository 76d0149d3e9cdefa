#ifndef ACCESSOPERATORWIDGET_H
#define ACCESSOPERATORWIDGET_H

#include "ManualPass.h"

#include <QWidget>

class AccessRegisterWidget;
class QPushButton;
class RefuseAccessWidget;

// "Manual release" and "Refuse to pass" under the match result, each
// opening its dialog.
class AccessOperatorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AccessOperatorWidget(QWidget *parent = nullptr);
    ~AccessOperatorWidget() override;

    void translateLanguage();
    AccessRegisterWidget *passDialog() const { return m_pass; }
    RefuseAccessWidget *refuseDialog() const { return m_refuse; }
    QPushButton *releaseButton() const { return m_release; }
    QPushButton *rejectButton() const { return m_reject; }

signals:
    // A dialog is about to open: the decision it makes is on the visitor
    // shown now.
    void passOpenedSignal();
    void refuseOpenedSignal();
    void passSignal(const ManualPass &pass);
    void refuseSignal(const QString &reason);

public slots:
    void accessManualSlot();
    void accessRejectSlot();

private:
    QPushButton *m_release = nullptr;
    QPushButton *m_reject = nullptr;
    AccessRegisterWidget *m_pass = nullptr;
    RefuseAccessWidget *m_refuse = nullptr;
};

#endif

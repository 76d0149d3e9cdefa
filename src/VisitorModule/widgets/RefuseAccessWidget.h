#ifndef REFUSEACCESSWIDGET_H
#define REFUSEACCESSWIDGET_H

#include "AccessDialog.h"

class QLabel;
class QTextEdit;

// The refusal dialog: OK refuses the visitor for the reason typed, which
// the desk records.
class RefuseAccessWidget : public AccessDialog
{
    Q_OBJECT
public:
    RefuseAccessWidget();

    void translateLanguage();
    QTextEdit *reasonEdit() const { return m_reason; }

signals:
    void refuseSignal(const QString &reason);

public slots:
    void cancelSlot();
    void okSlot();

private:
    QLabel *m_label = nullptr;
    QTextEdit *m_reason = nullptr;
};

#endif

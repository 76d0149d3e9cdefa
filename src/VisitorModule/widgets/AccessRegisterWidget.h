#ifndef ACCESSREGISTERWIDGET_H
#define ACCESSREGISTERWIDGET_H

#include "AccessDialog.h"
#include "ManualPass.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// The manual-pass dialog: Ok lets the visitor through (the door opens)
// with what was typed, which the desk records with the visit.
class AccessRegisterWidget : public AccessDialog
{
    Q_OBJECT
public:
    explicit AccessRegisterWidget();

    void translateLanguage();
    QComboBox *reasonBox() const { return m_reason; }
    QLineEdit *visitorEdit() const { return m_visitor; }
    // The memo pair, then the visitor-details group.
    QList<QWidget *> memoWidgets() const { return m_memoGroup; }
    QList<QWidget *> detailWidgets() const { return m_detailGroup; }

    // The form as it stands.
    ManualPass pass() const;

signals:
    void passSignal(const ManualPass &pass);

public slots:
    void cancelSlot();
    void okSlot();
    void currentIndexChangedSlot(int index);

private:
    void resetForm();

    QComboBox *m_reason = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_visitor = nullptr;
    QTextEdit *m_memo = nullptr;
    QLineEdit *m_employee = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_company = nullptr;
    QTextEdit *m_visitReason = nullptr;
    QList<QWidget *> m_memoGroup;
    QList<QWidget *> m_detailGroup;
    QList<QLabel *> m_labels;
};

#endif

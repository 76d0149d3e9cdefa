// The two tabs of the face search page: "picture" and "history". Escape
// never closes it.
#pragma once

#include <QDialog>

class QTabWidget;
class VerifyHistorySearchWidget;
class VerifyPicCompareWidget;

class VerificationTabDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VerificationTabDialog(QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    VerifyPicCompareWidget *picturePage() const { return m_picture; }
    VerifyHistorySearchWidget *historyPage() const { return m_history; }
    void translateLanguage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_background = nullptr;
    QTabWidget *m_tabs = nullptr;
    VerifyPicCompareWidget *m_picture = nullptr;
    VerifyHistorySearchWidget *m_history = nullptr;
};

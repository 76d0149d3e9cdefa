#ifndef VISITORCTRLBAR_H
#define VISITORCTRLBAR_H

#include <QWidget>

class QPushButton;

// The visitor desk's tab bar: "Access registration" and "Access record".
class VisitorCtrlBar : public QWidget
{
    Q_OBJECT
public:
    explicit VisitorCtrlBar(QWidget *parent = nullptr);

    void translateLanguage();
    QPushButton *registerButton() const { return m_register; }
    QPushButton *recordButton() const { return m_record; }
    // Marks the tab of the page shown (0 registration, 1 record) without a signal.
    void setCurrentPage(int page);

signals:
    void showRegisterInOutPageSignal();
    void showRecordInOutPageSignal();

public slots:
    void showRegisterInOutPage();
    void showRecordInOutPage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void select(QPushButton *selected);

    QPushButton *m_register = nullptr;
    QPushButton *m_record = nullptr;
};

#endif

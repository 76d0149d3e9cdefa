#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The program's one message box: frameless, application-modal, a title, a
// text, up to three buttons (OK, Yes, No) and an optional check box.
class ZMessageBox : public QDialog
{
    Q_OBJECT
public:
    enum Flag {
        NoAnswer = 0,         // closed without a button (Escape, time-out)
        Ok = 0x400,
        Yes = 0x4000,
        No = 0x10000,
        CheckBox = 0x10000000 // shows the check box; in a result: it was ticked
    };

    // Shows a box and returns the pressed button's flag, with CheckBox added
    // when the box was ticked. A box closed without a button returns NoAnswer,
    // so a time-out or Escape never reads as consent. An empty title shows
    // "Notice"; a timeout of 0 or less never closes the box by itself.
    static int showMessage(const QString &text, int buttons, const QString &title = QString(),
                           int timeoutMs = 0);

    // Seam for tests and unattended runs: while set, showMessage shows nothing
    // and returns what the hook answers for (text, buttons, title, timeout).
    using AnswerHook = std::function<int(const QString &, int, const QString &, int)>;
    static void setAnswerHook(AnswerHook hook);

    explicit ZMessageBox(QWidget *parent = nullptr);
    ~ZMessageBox() override;

    // Fills the box as showMessage does, without showing it.
    void setup(const QString &text, int buttons, const QString &title, int timeoutMs);
    // The answer after the box was run.
    int answer() const;

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *textLabel() const { return m_textLabel; }
    QCheckBox *checkBox() const { return m_checkBox; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void onSlotTimeoutToCloseMeFunc();

private:
    void addButton(int flag, const QString &label);

    int m_result = NoAnswer;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_buttonLayout = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    QCheckBox *m_checkBox = nullptr;
    bool m_dragging = false;
    QPoint m_pressOffset;
};

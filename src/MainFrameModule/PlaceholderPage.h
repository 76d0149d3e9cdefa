#ifndef PLACEHOLDERPAGE_H
#define PLACEHOLDERPAGE_H

#include "IDetachablePage.h"

#include <QWidget>

class QLabel;
class QPushButton;

// Stands in for a page whose subsystem is not part of this build: it keeps
// the page contract (embed, detach, return, close) and says plainly that the
// feature is not there yet.
class PlaceholderPage : public QWidget, public IDetachablePage
{
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &title, QWidget *parent = nullptr);

    void attachToMainWindow() override;
    void detachFromMainWindow() override;
    bool isDetached() const override { return m_detached; }
    void connectButtons(std::function<void()> onReturn, std::function<void()> onClose) override;
    QString noticeText() const;
    QPushButton *returnButton() const { return m_return; }
    QPushButton *closeButton() const { return m_close; }

signals:
    void returnToWidget();
    void closeWindow();

public slots:
    void translateLanguage();

private:
    QString m_title;
    QWidget *m_bar = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_notice = nullptr;
    QPushButton *m_return = nullptr;
    QPushButton *m_close = nullptr;
    bool m_detached = false;
};

#endif

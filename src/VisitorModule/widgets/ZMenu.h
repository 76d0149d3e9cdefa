#ifndef ZMENU_H
#define ZMENU_H

#include <QMenu>

// A menu that reports a left-button press inside it with the title and
// object name (an organisation's name and key in the person editor) of the
// submenu whose entry was pressed, or else its own.
class ZMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ZMenu(QWidget *parent = nullptr) : QMenu(parent) {}
    ZMenu(const QString &title, QWidget *parent) : QMenu(title, parent) {}

signals:
    void signalPressed(const QString &title, const QString &key);
    void signalClose();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

#endif

#pragma once

#include <QObject>

class QWidget;

// Keeps a side panel at its designed width, or wider while what it holds
// needs more room: texts of another language, a larger font of a skin.
// The keeper is a child of the panel and follows every change of its
// contents' minimum size.
class PanelWidth : public QObject
{
    Q_OBJECT
public:
    static void keep(QWidget *panel, int designed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PanelWidth(QWidget *panel, int designed);
    void refit();

    QWidget *m_panel;
    int m_designed;
};

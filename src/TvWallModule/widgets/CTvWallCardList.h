#pragma once

#include <QList>
#include <QWidget>

class FlowLayout;
class SplitViewWidget;

// The TV walls as cards, after the add card. Rebuilt on every change of the
// wall list anywhere in the program.
class CTvWallCardList : public QWidget
{
    Q_OBJECT
public:
    explicit CTvWallCardList(QWidget *parent = nullptr);

    SplitViewWidget *addCard() const { return m_addCard; }
    const QList<SplitViewWidget *> &cards() const { return m_cards; }

signals:
    void signaladdtv();

public slots:
    void refreshdata();

private:
    FlowLayout *m_layout;
    SplitViewWidget *m_addCard;
    QList<SplitViewWidget *> m_cards;
};

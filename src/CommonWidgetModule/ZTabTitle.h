#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

// A bare strip of 100 x 40 tab buttons without pages; the owner switches its
// own content on signalCurrentTabChange.
class ZTabTitle : public QWidget
{
    Q_OBJECT

public:
    explicit ZTabTitle(QWidget *parent = nullptr);

    void setTabCount(int count);
    int tabCount() const { return m_tabs.size(); }
    int setTabText(int index, const QString &text);
    QPushButton *tab(int index) const { return m_tabs.value(index); }
    QString selectedStyle() const { return m_selectedStyle; }

signals:
    void signalCurrentTabChange(int);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *makeTab(int index, const QString &style);
    void onTabClicked();

    QString m_selectedStyle;
    QString m_unselectedStyle;
    QPushButton *m_firstTab = nullptr;
    QList<QPushButton *> m_tabs;
};

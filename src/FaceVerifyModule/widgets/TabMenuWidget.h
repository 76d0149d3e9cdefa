#pragma once

#include <QList>
#include <QSize>
#include <QVariant>
#include <QWidget>

class QBoxLayout;
class TabMenuPushButton;

// A menu of push buttons in a row (style 1) or a column (style 2), one per
// entry, of which one is current and drawn selected. Each entry carries data.
class TabMenuWidget : public QWidget
{
    Q_OBJECT

public:
    enum Style { Row = 1, Column = 2 };

    explicit TabMenuWidget(QWidget *parent = nullptr, int style = Column);

    int addItem(const QString &text, const QSize &size, const QVariant &data);
    int addItem(const QString &text, const QVariant &data) { return addItem(text, QSize(130, 36), data); }
    void clear();
    // A negative index means the current entry.
    QVariant itemData(int index) const;
    void setCurrentIndex(int index);
    int currentIndex() const;
    int count() const { return m_buttons.size(); }
    TabMenuPushButton *button(int index) const { return m_buttons.value(index); }

signals:
    void currentChanged(int index);
    // Every click, also on the current entry.
    void itemClicked(int index);

private:
    void onSelected(int index);
    void applyStyles();

    QBoxLayout *m_layout = nullptr;
    int m_style;
    QList<TabMenuPushButton *> m_buttons;
    TabMenuPushButton *m_current = nullptr;
    TabMenuPushButton *m_previous = nullptr;
    QString m_selectedStyle;
    QString m_normalStyle;
};

#pragma once

#include <QHeaderView>
#include <QMap>

// Horizontal header whose checkable sections paint a three-state check box
// before their title; a click toggles it and reports the new state.
class ZHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ZHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setCheckable(int section, bool checkable);
    bool isCheckable(int section) const { return m_checkable.value(section, false); }
    // Silent; sections outside the header are refused (section 0 always passes).
    void setCheckState(Qt::CheckState state, int section);
    Qt::CheckState checkState(int section) const;
    // Picture painted for a section's state.
    static QString pictureFor(Qt::CheckState state);

signals:
    void signalCheckBoxStateChange(Qt::CheckState state, int section);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool sectionAccepted(int section) const;

    QMap<int, bool> m_checkable;
    QMap<int, Qt::CheckState> m_states;
};

#pragma once

#include <QWidget>

class QButtonGroup;
class QRadioButton;

// The source cell of a binding row: "picture" (1) or "video" (2); reports a
// change of choice only.
class SourceInTypeButton : public QWidget
{
    Q_OBJECT

public:
    enum Source { None = 0, Picture = 1, Video = 2 };

    explicit SourceInTypeButton(int source, QWidget *parent = nullptr);

    int source() const { return m_last; }
    QRadioButton *radio(int source) const;

signals:
    void signalSrcType(int source);

private slots:
    void onSlotClickedButtonFunc();

private:
    QButtonGroup *m_group = nullptr;
    QRadioButton *m_picture = nullptr;
    QRadioButton *m_video = nullptr;
    int m_last = None;
};

#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;

// The small dialog behind "copy" on the TV-wall task-plan page: a source
// task (day, task) and a target task. It only collects the choice; the
// choice stays between runs.
class TvWallTaskCopyWidget : public QDialog
{
    Q_OBJECT
public:
    enum { TitleHeight = 30, Days = 7, Tasks = 4 };

    explicit TvWallTaskCopyWidget(QWidget *parent = nullptr);

    void getCopyTask(int &srcday, int &srcplan, QList<int> &dstdays, QList<int> &dstplan) const;

    QComboBox *sourceDays() const { return m_sourceDay; }
    QComboBox *sourceTasks() const { return m_sourceTask; }
    QComboBox *targetDays() const { return m_targetDay; }
    QComboBox *targetTasks() const { return m_targetTask; }
    // The widget it is opened from: it opens over that one's window.
    void setHost(QWidget *host) { m_host = host; }
    void setVisible(bool visible) override;

public slots:
    void onSlotSaveTaskFunc();

private slots:
    void onSlotChangedSourceComboBoxFunc(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void translateLanguage();

    QPixmap m_shadow;
    QPointer<QWidget> m_host;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_pressY = 0;
    QComboBox *m_sourceDay;
    QComboBox *m_sourceTask;
    QComboBox *m_targetDay;
    QComboBox *m_targetTask;
    QLabel *m_title;
    QLabel *m_sourceLabel;
    QLabel *m_targetLabel;
    QPushButton *m_cancel;
    QPushButton *m_save;
};

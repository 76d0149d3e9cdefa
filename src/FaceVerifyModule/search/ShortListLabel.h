// One uploaded-picture slot of the search by picture: the picture, a green
// outline while selected and a delete button while the mouse is over it.
#pragma once

#include <QLabel>

class QPushButton;
class ShownPicture;

class ShortListLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ShortListLabel(QWidget *parent = nullptr);

    void setPicturePath(const QString &path);
    QString picturePath() const { return m_path; }
    bool isSelected() const { return m_selected; }
    void select();
    void unselect();
    QPushButton *deleteButton() const { return m_delete; }

signals:
    void clicked();
    void signalChangePicture();

public slots:
    void onSlotDeletePicture();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_path;
    ShownPicture *m_shown = nullptr;  // the picture decoded on a worker at this size
    bool m_selected = false;
    QPushButton *m_delete = nullptr;
};

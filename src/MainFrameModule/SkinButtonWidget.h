#pragma once

#include <QPoint>
#include <QWidget>

class PushButton;
class QLabel;

// A business button of the home page: a large picture with a caption and a
// summary line. A click on the picture, or a press and release without
// movement elsewhere on it, emits clicked().
class SkinButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SkinButtonWidget(QWidget *parent = nullptr);

    void setPicName(const QString &name);
    void setTexts(const QString &caption, const QString &summary);

    QString picName() const { return m_picName; }
    QString caption() const { return m_caption; }
    QString summary() const { return m_summary; }
    PushButton *pictureButton() const { return m_button; }
    QLabel *captionLabel() const { return m_captionLabel; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    PushButton *m_button = nullptr;
    QLabel *m_captionLabel = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QString m_picName;
    QString m_caption;
    QString m_summary;
    bool m_pressed = false;
    QPoint m_pressPos;
};

#pragma once

#include <QWidget>

class PushButton;
class QLabel;

// A toolkit button of the home page: a small picture and one text. A click on
// the picture, or a press elsewhere on it, emits clicked().
class SkinToolButton : public QWidget
{
    Q_OBJECT
public:
    explicit SkinToolButton(QWidget *parent = nullptr);

    void setPicName(const QString &name);
    void setText(const QString &text);

    QString picName() const { return m_picName; }
    QString text() const { return m_text; }
    PushButton *pictureButton() const { return m_button; }
    QLabel *textLabel() const { return m_label; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    PushButton *m_button = nullptr;
    QLabel *m_label = nullptr;
    QString m_picName;
    QString m_text;
};

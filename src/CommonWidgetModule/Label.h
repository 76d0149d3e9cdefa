#pragma once

#include <QLabel>

// Fixed-height tag label: light-blue background, blue left bar, centred text.
class Label : public QLabel
{
public:
    explicit Label(const QString &text, QWidget *parent = nullptr);
    QString tagText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

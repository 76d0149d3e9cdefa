#pragma once

#include <QLabel>

// Fixed-height tag label: light-blue background, blue left bar, centred text.
class Label : public QLabel
{
public:
    explicit Label(const QString &text, QWidget *parent = nullptr);
    QString tagText() const { return m_text; }
    // A new text, the label as wide as it needs.
    void setTagText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

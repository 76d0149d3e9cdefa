#ifndef ENABLERATINGLABEL_H
#define ENABLERATINGLABEL_H

#include <QWidget>

// The round coloured badge of one event level with its caption.
class EnableRatingLabel : public QWidget
{
    Q_OBJECT
public:
    EnableRatingLabel(const QString &color, const QString &caption, QWidget *parent = nullptr);

    QString color() const { return m_color; }
    QString caption() const { return m_caption; }

private:
    QString m_color;
    QString m_caption;
};

#endif

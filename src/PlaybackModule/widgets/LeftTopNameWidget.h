// The caption cell above the column of window labels.
#pragma once

#include <QWidget>

class QLabel;

class LeftTopNameWidget : public QWidget
{
    Q_OBJECT
public:
    enum { Width = 93, Height = 28 };

    explicit LeftTopNameWidget(QWidget *parent = nullptr);
    void translateLanguage();

private:
    QLabel *m_caption = nullptr;
};

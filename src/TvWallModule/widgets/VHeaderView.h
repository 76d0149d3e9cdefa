#pragma once

#include <QHeaderView>

// The task table's row header: the weekday of each row (the model names
// them), Monday first, centred.
class VHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    enum { SectionHeight = 40, Width = 81 };

    explicit VHeaderView(QWidget *parent = nullptr);
};

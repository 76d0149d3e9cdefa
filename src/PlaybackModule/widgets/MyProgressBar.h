#pragma once

#include <QWidget>

class QProgressBar;

// The progress cell of a downloading row: a 20-pixel bar standing in the
// middle of the taller row, which shows through around it.
class MyProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit MyProgressBar(QWidget *parent = nullptr);

    // The bar itself; the page reads and sets its value.
    QProgressBar *progressBar() const { return m_bar; }

private:
    QProgressBar *m_bar;
};

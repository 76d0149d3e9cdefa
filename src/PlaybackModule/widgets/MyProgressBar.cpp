#include "MyProgressBar.h"

#include <QProgressBar>
#include <QVBoxLayout>

MyProgressBar::MyProgressBar(QWidget *parent) : QWidget(parent), m_bar(new QProgressBar(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    // A grey dark enough to stand 2:1 over the green chunk as well as on
    // the light groove.
    m_bar->setStyleSheet(QStringLiteral("QProgressBar{ height:20px; color:#696969; text-align:center; }"
                                        "QProgressBar::chunk{ background:#31b412; }"));
    // The sheet's height is that of the contents; the bar's frame stays within the 20 pixels.
    m_bar->setFixedHeight(20);
}

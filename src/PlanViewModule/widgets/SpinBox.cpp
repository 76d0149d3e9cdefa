#include "SpinBox.h"

#include "PlanViewSaveRules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

SpinBox::SpinBox(int window, QWidget *parent)
    : QWidget(parent), m_window(window)
{
    setWindowFlags(Qt::SubWindow);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    // Its own white ground, so the label stays readable over a selected row.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);
    m_label = new QLabel(this);
    m_label->setStyleSheet(QStringLiteral("QLabel{color:#333333;}"));
    // As wide as its caption in the current language.
    m_label->setFixedHeight(16);
    m_box = new QSpinBox(this);
    m_box->setFixedSize(60, 16);
    // Too low for two buttons one above the other (their arrows would be
    // squeezed to two or three rows): the buttons stand side by side at the
    // right, down then up, each as high as the box inside its frame, with
    // arrows drawn for that height. The edit field ends where they begin.
    m_box->setStyleSheet(QStringLiteral(
        "QSpinBox{padding-right:14px;}"
        "QSpinBox::up-button,QSpinBox::down-button{subcontrol-origin:padding;subcontrol-position:center right;"
        "width:13px;height:14px;border-top:none;}"
        "QSpinBox::down-button{right:14px;}"
        "QSpinBox::up-arrow,QSpinBox::down-arrow{width:11px;height:10px;}"
        "QSpinBox::up-arrow{image:url(:/planConfig/interval_up);}"
        "QSpinBox::down-arrow{image:url(:/planConfig/interval_down);}"
        "QSpinBox::up-arrow:disabled,QSpinBox::up-arrow:off{image:url(:/planConfig/interval_up_disabled);}"
        "QSpinBox::down-arrow:disabled,QSpinBox::down-arrow:off{image:url(:/planConfig/interval_down_disabled);}"));
    m_box->setRange(PlanViewSaveRules::MinInterval, PlanViewSaveRules::MaxInterval);
    m_box->setValue(PlanViewSaveRules::DefaultInterval);
    m_box->installEventFilter(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addWidget(m_box);
    layout->addStretch();
    translateLanguage();
    connect(m_box, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int seconds) { emit valueChanged(m_window, seconds); });
}

int SpinBox::value() const
{
    return m_box->value();
}

void SpinBox::setValue(int seconds)
{
    m_box->setValue(seconds);
}

void SpinBox::translateLanguage()
{
    m_label->setText(tr("Time(S)"));
}

bool SpinBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        emit selectCurIndex(m_window);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

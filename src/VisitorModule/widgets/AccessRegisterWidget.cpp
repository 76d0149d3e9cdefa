#include "AccessRegisterWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

const char kLineStyle[] = "QLineEdit{border-style:solid;border-width:1px;border-color:#dce4eb;border-radius:1px;}";
const char kTextStyle[] = "QTextEdit{border-style:solid;border-width:1px;border-color:#dce4eb;border-radius:1px;}";
const char kBoxStyle[] =
    "QComboBox{border-style:solid;border-width:1px;border-color:#dce4eb;}"
    "QComboBox::drop-down{background:transparent;}"
    "QComboBox::down-arrow{image:url(:/realCtrlBar/down_arrow1);}"
    "QComboBox::down-arrow:hover,QComboBox::down-arrow:pressed{image:url(:/realCtrlBar/down_arrow_hover1);}";
const char kButtonStyle[] =
    "QPushButton{border-style:solid;border-width:1px;border-color:#dce4eb;}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";

enum Reason { Select, ArtificialCognition, ForeignVisitor };

template <typename T>
T *placed(QWidget *parent, int x, int y, int w, int h, const char *style = nullptr)
{
    auto *widget = new T(parent);
    widget->setGeometry(x, y, w, h);
    if (style)
        widget->setStyleSheet(QLatin1String(style));
    return widget;
}

} // namespace

AccessRegisterWidget::AccessRegisterWidget() : AccessDialog(QSize(482, 310), 260, QLatin1String(kButtonStyle))
{
    auto label = [this](int x, int y, Qt::Alignment align) {
        auto *l = placed<QLabel>(this, x, y, 80, 20);
        l->setAlignment(align | Qt::AlignVCenter);
        m_labels << l;
        return l;
    };
    label(30, 55, Qt::AlignRight);
    m_reason = placed<QComboBox>(this, 121, 55, 120, 22, kBoxStyle);
    m_reason->addItems({QString(), QString(), QString()});

    m_memoGroup << label(30, 90, Qt::AlignLeft) << placed<QTextEdit>(this, 30, 120, 422, 120, kTextStyle);

    QLabel *visitor = label(30, 90, Qt::AlignRight);
    m_visitor = placed<QLineEdit>(this, 121, 90, 100, 22, kLineStyle);
    QLabel *employee = label(232, 90, Qt::AlignRight);
    auto *employeeEdit = placed<QLineEdit>(this, 323, 90, 130, 22, kLineStyle);
    QLabel *certificate = label(30, 125, Qt::AlignRight);
    m_kind = placed<QComboBox>(this, 121, 125, 100, 22, kBoxStyle);
    m_kind->addItems({QString(), QString(), QString()});
    QLabel *number = label(232, 125, Qt::AlignRight);
    auto *numberEdit = placed<QLineEdit>(this, 323, 125, 130, 22, kLineStyle);
    QLabel *company = label(30, 155, Qt::AlignRight);
    auto *companyEdit = placed<QLineEdit>(this, 121, 155, 330, 22, kLineStyle);
    QLabel *reason = label(30, 190, Qt::AlignRight);
    auto *reasonEdit = placed<QTextEdit>(this, 121, 190, 330, 50, kTextStyle);
    m_detailGroup << visitor << m_visitor << employee << employeeEdit << certificate << m_kind << number
                  << numberEdit << company << companyEdit << reason << reasonEdit;

    connect(m_reason, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AccessRegisterWidget::currentIndexChangedSlot);
    connect(cancelButton(), &QPushButton::clicked, this, &AccessRegisterWidget::cancelSlot);
    connect(okButton(), &QPushButton::clicked, this, &AccessRegisterWidget::okSlot);
    translateLanguage();
    currentIndexChangedSlot(Select);
}

void AccessRegisterWidget::translateLanguage()
{
    setTitle(tr("Manual pass register"));
    const QStringList texts{tr("Pass Reason:"), tr("Memo:"), tr("Visitor:"), tr("Employee:"), tr("Certificate:"),
                            tr("Number:"), tr("Company:"), tr("Visit reason:")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(texts.value(i));
    m_reason->setItemText(Select, tr("Select"));
    m_reason->setItemText(ArtificialCognition, tr("Artificial cognition"));
    m_reason->setItemText(ForeignVisitor, tr("Foreign visitor"));
    m_kind->setItemText(0, tr("ID Card"));
    m_kind->setItemText(1, tr("Passport"));
    m_kind->setItemText(2, tr("License"));
    cancelButton()->setText(tr("Cancel"));
    okButton()->setText(tr("Ok"));
}

void AccessRegisterWidget::currentIndexChangedSlot(int index)
{
    for (QWidget *w : m_memoGroup)
        w->setVisible(index == ArtificialCognition);
    for (QWidget *w : m_detailGroup)
        w->setVisible(index == ForeignVisitor);
}

void AccessRegisterWidget::resetForm()
{
    m_reason->setCurrentIndex(Select);
    m_kind->setCurrentIndex(0);
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QTextEdit *e : findChildren<QTextEdit *>())
        e->clear();
}

void AccessRegisterWidget::okSlot()
{
    emit passSignal();
    hide();
    resetForm();
}

void AccessRegisterWidget::cancelSlot()
{
    hide();
    resetForm();
}

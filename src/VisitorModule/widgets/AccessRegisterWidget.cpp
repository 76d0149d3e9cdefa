/*
 * Builds a form placed by hand whose visible fields depend on the chosen pass reason, and turns it
 * into a ManualPass. Choosing a reason runs currentIndexChangedSlot, which shows the memo group,
 * the visitor-details group or neither. Ok emits what pass() reads from the form, then hides and
 * empties it; Cancel hides and empties it without a signal. The dialog lives on between openings,
 * so each way out through these two buttons leaves a blank form for the next visitor.
 */
#include "AccessRegisterWidget.h"

#include "ReasonBox.h"
#include "WidgetTools.h"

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

// The pass reasons in the order of their list.
enum Reason {
    // These values serve both as rows of the reason list and as ManualPass reasons, so the rows
    // must stay in step with them.
    Select = ManualPass::Unstated,
    ArtificialCognition = ManualPass::OperatorRecognised,
    ForeignVisitor = ManualPass::OutsideVisitor
};

// Makes a child widget at a fixed place, outside any layout. The parent owns it, and without a
// style it keeps what it inherits from the dialog.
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
    // Lets a ManualPass travel through queued connections, which need the type registered.
    qRegisterMetaType<ManualPass>();
    // Each label is also appended to m_labels, and translateLanguage() gives out texts by that
    // position. The order of these calls is therefore the order of the texts there: the first made
    // is "Pass Reason:", the eighth "Visit reason:".
    auto label = [this](int x, int y, Qt::Alignment align) {
        auto *l = placed<QLabel>(this, x, y, 80, 20);
        l->setAlignment(align | Qt::AlignVCenter);
        m_labels << l;
        return l;
    };
    label(30, 55, Qt::AlignRight);
    // Held as wide as its longest reason below, not by its size-adjust
    // policy: that resizes a list placed by hand to its size hint, height too.
    m_reason = placed<ReasonBox>(this, 121, 55, 120, 22, kBoxStyle);
    // Empty rows hold the places, because setItemText() in translateLanguage() changes only rows
    // that exist.
    m_reason->addItems({QString(), QString(), QString()});

    m_memo = placed<QTextEdit>(this, 30, 120, 422, 120, kTextStyle);
    // The memo and the details share the same area of the dialog, both starting at y 90, so at
    // most one of the two groups may be visible.
    m_memoGroup << label(30, 90, Qt::AlignLeft) << m_memo;

    QLabel *visitor = label(30, 90, Qt::AlignRight);
    m_visitor = placed<QLineEdit>(this, 121, 90, 100, 22, kLineStyle);
    QLabel *employee = label(232, 90, Qt::AlignRight);
    m_employee = placed<QLineEdit>(this, 323, 90, 130, 22, kLineStyle);
    QLabel *certificate = label(30, 125, Qt::AlignRight);
    m_kind = placed<QComboBox>(this, 121, 125, 100, 22, kBoxStyle);
    m_kind->addItems({QString(), QString(), QString()});
    QLabel *number = label(232, 125, Qt::AlignRight);
    m_number = placed<QLineEdit>(this, 323, 125, 130, 22, kLineStyle);
    QLabel *company = label(30, 155, Qt::AlignRight);
    m_company = placed<QLineEdit>(this, 121, 155, 330, 22, kLineStyle);
    QLabel *reason = label(30, 190, Qt::AlignRight);
    m_visitReason = placed<QTextEdit>(this, 121, 190, 330, 50, kTextStyle);
    m_detailGroup << visitor << m_visitor << employee << m_employee << certificate << m_kind << number
                  << m_number << company << m_company << reason << m_visitReason;

    connect(m_reason, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AccessRegisterWidget::currentIndexChangedSlot);
    connect(cancelButton(), &QPushButton::clicked, this, &AccessRegisterWidget::cancelSlot);
    connect(okButton(), &QPushButton::clicked, this, &AccessRegisterWidget::okSlot);
    translateLanguage();
    // The list already stood on its first row before the signal was connected, so the groups are
    // hidden by hand once.
    currentIndexChangedSlot(Select);
}

void AccessRegisterWidget::translateLanguage()
{
    setTitle(tr("Manual pass register"));
    const QStringList texts{tr("Pass Reason:"), tr("Memo:"), tr("Visitor:"), tr("Employee:"), tr("Certificate:"),
                            tr("Number:"), tr("Company:"), tr("Visit reason:")};
    // A label beyond the end of the texts would get an empty string from value(), not an
    // out-of-range access.
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(texts.value(i));
    m_reason->setItemText(Select, tr("Select"));
    m_reason->setItemText(ArtificialCognition, tr("Artificial cognition"));
    m_reason->setItemText(ForeignVisitor, tr("Foreign visitor"));
    // Nothing else on its row: it takes the width its longest reason needs,
    // and no more in a language of shorter ones.
    WidgetTools::WidenToEntries(m_reason, 120);
    // No layout manages the list, and a smaller minimum width alone would not shrink it; the
    // height stays as placed.
    m_reason->resize(m_reason->minimumWidth(), m_reason->height());
    m_kind->setItemText(0, tr("ID Card"));
    m_kind->setItemText(1, tr("Passport"));
    m_kind->setItemText(2, tr("License"));
    cancelButton()->setText(tr("Cancel"));
    okButton()->setText(tr("Ok"));
}

// Select matches neither test, so both groups are hidden and only the reason row remains.
void AccessRegisterWidget::currentIndexChangedSlot(int index)
{
    for (QWidget *w : m_memoGroup)
        w->setVisible(index == ArtificialCognition);
    for (QWidget *w : m_detailGroup)
        w->setVisible(index == ForeignVisitor);
}

// Going back to Select also hides the groups through the index signal. The text fields are found
// as children, so hidden ones and fields added later are cleared too.
void AccessRegisterWidget::resetForm()
{
    m_reason->setCurrentIndex(Select);
    m_kind->setCurrentIndex(0);
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    for (QTextEdit *e : findChildren<QTextEdit *>())
        e->clear();
}

ManualPass AccessRegisterWidget::pass() const
{
    ManualPass p;
    // A list without a current row reports -1, which is taken as Select.
    p.reason = qMax(int(Select), m_reason->currentIndex());
    // Only the fields of the chosen reason count; hidden ones may still hold text.
    if (p.reason == ArtificialCognition)
        p.memo = m_memo->toPlainText();
    if (p.reason == ForeignVisitor) {
        p.visitor = m_visitor->text();
        p.employee = m_employee->text();
        p.credential = qMax(0, m_kind->currentIndex());
        p.number = m_number->text();
        p.company = m_company->text();
        p.visitReason = m_visitReason->toPlainText();
    }
    return p;
}

// The form is read and sent before resetForm(), which would otherwise leave an empty pass to send.
void AccessRegisterWidget::okSlot()
{
    emit passSignal(pass());
    hide();
    resetForm();
}

void AccessRegisterWidget::cancelSlot()
{
    hide();
    resetForm();
}

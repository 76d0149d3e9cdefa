/*
 * Lays out a person's details as captions with fixed-size value fields and a memo box. setPerson
 * turns a record into texts, setMemo replaces the memo alone, and clear empties the values but
 * leaves the captions. The text getters return what the fields show at that moment, not the
 * record.
 */
#include "PersonalInfoWidget.h"

#include "PersonDBInfo.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>

namespace {

// One line of text, 20 pixels high; the parent owns the label.
QLabel *sized(QWidget *parent, int w, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setFixedSize(w, 20);
    l->setAlignment(align);
    return l;
}

} // namespace

PersonalInfoWidget::PersonalInfoWidget(QWidget *parent) : QWidget(parent)
{
    // The style rule below selects by this name, so border and background do not spread to the
    // labels and the memo box. Change both together.
    setObjectName(QStringLiteral("personinfowidget"));
    setStyleSheet(QStringLiteral("QWidget#personinfowidget{background-color:gray;border-style:solid;"
                                 "border-width:1px;border-color:#dce4eb;}"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    setFont(f);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
    m_captions[0] = sized(this, 80, right);
    m_captions[1] = sized(this, 40, right);
    m_captions[2] = sized(this, 80, right);
    m_captions[3] = sized(this, 80, right);
    // Aligned to the top because the memo box beside it is 60 pixels high.
    m_captions[4] = sized(this, 80, Qt::AlignRight | Qt::AlignTop);
    m_name = sized(this, 100, left);
    m_sex = sized(this, 80, left);
    m_type = sized(this, 160, left);
    m_company = sized(this, 160, left);
    m_memo = new QTextEdit(this);
    m_memo->setFixedSize(200, 60);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(5);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_captions[0], 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(m_captions[1], 0, 2);
    grid->addWidget(m_sex, 0, 3);
    grid->addWidget(m_captions[2], 1, 0);
    grid->addWidget(m_type, 1, 1, 1, 4);
    grid->addWidget(m_captions[3], 2, 0);
    grid->addWidget(m_company, 2, 1, 1, 4);
    grid->addWidget(m_captions[4], 3, 0);
    grid->addWidget(m_memo, 3, 1, 1, 4);
    translateLanguage();
}

// Touches the captions only; sex and type are translated when setPerson writes them.
void PersonalInfoWidget::translateLanguage()
{
    m_captions[0]->setText(tr("Name:"));
    m_captions[1]->setText(tr("Sex:"));
    m_captions[2]->setText(tr("Type:"));
    m_captions[3]->setText(tr("Company:"));
    m_captions[4]->setText(tr("Memo:"));
}

void PersonalInfoWidget::setPerson(const PersonDBInfo &p)
{
    m_name->setText(QString::fromUtf8(p.name));
    m_sex->setText(p.sex == 0 ? tr("Male") : tr("Femal"));
    const QString types[] = {tr("ID"), tr("Passport"), tr("License")};
    // An unknown credential shows nothing rather than the previous visitor's.
    m_type->setText(p.type >= 1 && p.type <= 3 ? types[p.type - 1] : QString());
    m_company->setText(QString::fromUtf8(p.company));
    // Set as plain text, so markup in a note is shown as typed. This overwrites a text given to
    // setMemo earlier.
    m_memo->setPlainText(QString::fromUtf8(p.note));
}

void PersonalInfoWidget::clear()
{
    for (QLabel *l : {m_name, m_sex, m_type, m_company})
        l->clear();
    m_memo->clear();
}

void PersonalInfoWidget::setMemo(const QString &text) { m_memo->setPlainText(text); }
QString PersonalInfoWidget::nameText() const { return m_name->text(); }
QString PersonalInfoWidget::sexText() const { return m_sex->text(); }
QString PersonalInfoWidget::typeText() const { return m_type->text(); }
QString PersonalInfoWidget::companyText() const { return m_company->text(); }
QString PersonalInfoWidget::memoText() const { return m_memo->toPlainText(); }

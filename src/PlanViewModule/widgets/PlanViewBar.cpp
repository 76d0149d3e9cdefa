/*
 * Provides the header row of the view editor: plan name, an optional screen choice and a preview
 * switch. Screen and preview changes are reported as signals, whether they come from the operator
 * or from the setters.
 */
#include "PlanViewBar.h"

#include "Label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

PlanViewBar::PlanViewBar(QWidget *parent)
    : QWidget(parent)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    resize(500, 40);
    m_title = new Label(tr("New View Plan"), this);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setFixedSize(85, 20);
    m_name = new QLineEdit(this);
    m_name->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid lightgray;}"));
    m_screens = new QComboBox(this);
    m_screens->setFixedSize(100, 20);
    m_screens->hide();
    m_preview = new QCheckBox(this);
    m_preview->setFixedSize(100, 20);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_title);
    layout->addStretch();
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_name);
    layout->addSpacing(20);
    layout->addWidget(m_screens);
    layout->addStretch();
    layout->addWidget(m_preview);
    translateLanguage();
    connect(m_preview, &QCheckBox::stateChanged, this, &PlanViewBar::stateChangedSlot);
    connect(m_screens, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { emit signalCurrentVScreenID(currentScreenId()); });
}

void PlanViewBar::translateLanguage()
{
    m_nameLabel->setText(tr("Plan Name:"));
    m_preview->setText(tr("Preview"));
    // Entry 0 is the placeholder added by setScreens; the entries after it carry screen names and
    // are not translated.
    if (m_screens->count() > 0)
        m_screens->setItemText(0, tr("Select"));
}

QString PlanViewBar::planName() const
{
    return m_name->text();
}

void PlanViewBar::setPlanName(const QString &name)
{
    m_name->setText(name);
}

// The placeholder has no data and an empty box has no current entry; both convert to 0, meaning no
// screen.
int PlanViewBar::currentScreenId() const
{
    return m_screens->currentData().toInt();
}

void PlanViewBar::setPreviewChecked(bool checked)
{
    m_preview->setChecked(checked);
}

bool PlanViewBar::isPreviewChecked() const
{
    return m_preview->isChecked();
}

void PlanViewBar::setScreens(const QList<QPair<int, QString>> &screens)
{
    {
        // Blocking the signals keeps clearing and refilling from reporting screens that are
        // current only for a moment.
        const QSignalBlocker quiet(m_screens);
        m_screens->clear();
        m_screens->addItem(tr("Select"));
        for (const auto &s : screens)
            m_screens->addItem(s.second, s.first);
    }
    // Prefers the first real screen: given ids 3 and 5, entry 1 is chosen and 3 is reported. With
    // an empty list the placeholder stays current, and the explicit signal below reports 0.
    if (m_screens->count() > 1)
        m_screens->setCurrentIndex(1);
    emit signalCurrentVScreenID(currentScreenId());
}

// previewStateChanged goes out first for each state; the start and close signals follow only for
// fully checked and unchecked. setPreviewChecked leads here too, but only if it changes the state.
void PlanViewBar::stateChangedSlot(int state)
{
    emit previewStateChanged(state);
    if (state == Qt::Unchecked)
        emit closePlanviewVideo();
    else if (state == Qt::Checked)
        emit startPlanviewPreView();
}

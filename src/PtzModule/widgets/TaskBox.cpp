/*
 * Draws a titled box whose header folds and unfolds its body. Content goes into the layout
 * returned by groupLayout(), which belongs to the body, so hiding the body hides the content with
 * it. A header click and a call from outside both end in foldMe(), which keeps flag, visibility
 * and arrow in agreement. Colours and header height come from a scheme that can be replaced at any
 * time.
 */
#include "TaskBox.h"

#include "TaskPanelScheme.h"

#include <QToolButton>
#include <QVBoxLayout>

TaskBox::TaskBox(const QString &title, bool expandable, QWidget *parent)
    : QWidget(parent), m_scheme(TaskPanelScheme::defaultScheme()), m_expandable(expandable)
{
    setObjectName(QStringLiteral("TaskBox"));
    // A QWidget subclass does not draw a style sheet background by itself; this attribute makes it
    // do so.
    setAttribute(Qt::WA_StyledBackground);
    m_header = new QToolButton(this);
    m_header->setObjectName(QStringLiteral("TaskBoxHeader"));
    m_header->setText(title);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setCursor(expandable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_header->setFocusPolicy(Qt::NoFocus);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("TaskBoxBody"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(6, 6, 6, 6);
    m_bodyLayout->setSpacing(4);

    QVBoxLayout *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_header);
    outer->addWidget(m_body);

    connect(m_header, &QToolButton::clicked, this, &TaskBox::onHeaderClicked);
    // Has to follow the creation of header and body, as it styles both.
    applyScheme();
}

QBoxLayout *TaskBox::groupLayout() const
{
    return m_bodyLayout;
}

QString TaskBox::title() const
{
    return m_header->text();
}

// A box that is not expandable refuses to fold but may still be unfolded. Visibility and arrow are
// set even if the state stays the same, while foldChanged is emitted only on a real change.
void TaskBox::foldMe(bool fold)
{
    if (fold && !m_expandable)
        return;
    // Compared before m_folded is overwritten, or no change would be seen.
    const bool changed = fold != m_folded;
    m_folded = fold;
    m_body->setVisible(!fold);
    m_header->setArrowType(fold ? Qt::RightArrow : Qt::DownArrow);
    if (changed)
        emit foldChanged(fold);
}

void TaskBox::onHeaderClicked()
{
    if (m_expandable)
        foldMe(!m_folded);
}

void TaskBox::setScheme(const TaskPanelScheme *scheme)
{
    // Null selects the default scheme, so m_scheme can be dereferenced later. Only the pointer is
    // kept: the scheme must outlive the box, and later edits to it show after another setScheme().
    m_scheme = scheme ? scheme : TaskPanelScheme::defaultScheme();
    applyScheme();
}

void TaskBox::applyScheme()
{
    const TaskPanelScheme &s = *m_scheme;
    m_header->setFixedHeight(s.headerHeight);
    // The object names in the selectors keep these rules off the widgets placed inside the box.
    // The colours fill %1 to %5 in argument order, so the two lists must be changed together.
    m_header->setStyleSheet(QStringLiteral(
        "QToolButton#TaskBoxHeader{text-align:left;padding-left:4px;border:1px solid %1;"
        "border-left:3px solid %2;background:%3;color:%4;font-weight:bold;}"
        "QToolButton#TaskBoxHeader:hover{background:%5;}")
        .arg(s.border.name(), s.accent.name(), s.headerBackground.name(), s.headerText.name(),
             s.headerHover.name()));
    m_body->setStyleSheet(QStringLiteral(
        "QWidget#TaskBoxBody{background:%1;border:1px solid %2;border-top:none;}")
        .arg(s.bodyBackground.name(), s.border.name()));
}

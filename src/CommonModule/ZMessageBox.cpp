/*
 * Asks the operator a question and turns the way the box ended into one number. showMessage lets a
 * set hook answer first; otherwise it builds a box on the stack, fills it with setup, blocks in
 * exec and reads answer. A clicked button stores its flag in m_result before closing, while a
 * time-out or Escape closes with m_result still NoAnswer. The mouse handlers stand in for the
 * missing title bar and drag the box.
 */
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Kept inside a function, so the hook is constructed on first use, even if another static
// initialiser sets it.
ZMessageBox::AnswerHook &answerHook()
{
    static ZMessageBox::AnswerHook hook;
    return hook;
}
}

// An empty hook brings the real box back, since showMessage tests it before calling.
void ZMessageBox::setAnswerHook(AnswerHook hook)
{
    answerHook() = std::move(hook);
}

ZMessageBox::ZMessageBox(QWidget *parent)
    : QDialog(parent)
{
    setMinimumSize(270, 140);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setFixedHeight(30);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setStyleSheet(QStringLiteral(
        "background-color:rgb(235,246,251);border-bottom-color:#dae5ea;border-bottom-width: 1px;"
        "border-bottom-style : solid;"));

    m_textLabel = new QLabel(this);

    m_checkBox = new QCheckBox(tr("delete linked info"), this);
    m_checkBox->setChecked(false);
    m_checkBox->hide();

    m_buttonLayout = new QHBoxLayout;
    // The stretch goes in first, so the buttons added later gather at the right edge.
    m_buttonLayout->addStretch();
    m_buttonLayout->setContentsMargins(12, 12, 12, 6);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(2, 2, 2, 0);
    m_mainLayout->addWidget(m_titleLabel);
    m_mainLayout->addStretch(1);
    m_mainLayout->addWidget(m_textLabel);
    m_mainLayout->addStretch(1);
    m_mainLayout->addWidget(m_checkBox, 0, Qt::AlignCenter);
    m_mainLayout->addLayout(m_buttonLayout);

    setStyleSheet(QStringLiteral(
        "ZMessageBox{border-style:solid; border-width:1px;border-color:lightgray;}"));
}

ZMessageBox::~ZMessageBox() = default;

void ZMessageBox::addButton(int flag, const QString &label)
{
    auto *button = new QPushButton(label, this);
    button->setFixedSize(70, 25);
    button->setProperty("zmessageboxFlag", flag);
    connect(button, &QPushButton::clicked, this, [this, flag] {
        // Must be stored before close(), which ends exec() and lets showMessage read the answer.
        m_result = flag;
        close();
    });
    m_buttonLayout->addWidget(button);
}

// Call once per box: buttons are added to those already there.
void ZMessageBox::setup(const QString &text, int buttons, const QString &title, int timeoutMs)
{
    m_titleLabel->setText(title.isEmpty() ? tr("Notice") : title);
    m_textLabel->setText(QStringLiteral("    ") + text);
    if (buttons & Ok)
        addButton(Ok, tr("OK"));
    if (buttons & Yes)
        addButton(Yes, tr("Yes"));
    if (buttons & No)
        addButton(No, tr("No"));
    if (buttons & CheckBox)
        m_checkBox->show();
    // With the box as context, destroying it drops a pending time-out, so an early answer leaves
    // nothing to fire.
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, this, &ZMessageBox::onSlotTimeoutToCloseMeFunc);
}

int ZMessageBox::answer() const
{
    // A tick alone is no answer; adding CheckBox here would make the result non-zero.
    if (m_result == NoAnswer)
        return NoAnswer;
    // Yes with a tick gives 0x4000 | 0x10000000 = 0x10004000, so test the result by bits.
    return m_checkBox->isChecked() ? (m_result | CheckBox) : m_result;
}

int ZMessageBox::showMessage(const QString &text, int buttons, const QString &title, int timeoutMs)
{
    if (answerHook())
        return answerHook()(text, buttons, title, timeoutMs);
    ZMessageBox box;
    box.setup(text, buttons, title, timeoutMs);
    box.exec();
    return box.answer();
}

void ZMessageBox::onSlotTimeoutToCloseMeFunc()
{
    close();
}

void ZMessageBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        // Where the frame was gripped, in screen coordinates; subtracting it from later cursor
        // positions keeps that point under the cursor.
        m_pressOffset = event->globalPos() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(event);
}

void ZMessageBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(event->globalPos() - m_pressOffset);
    QDialog::mouseMoveEvent(event);
}

void ZMessageBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

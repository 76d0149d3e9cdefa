/*
 * Keeps a modal window up until an unlock try succeeds. The button and the Return key only call
 * close(); closeEvent() then runs tryUnlock(), whose result decides whether the window goes. A try
 * passes the throttle first, then the comparison with the session's name, then the store's
 * password check. The mouse handlers drag the window and unfold it on a short click; leaving it
 * folds it again unless a drag or a message is in progress. Painting follows m_unfolded.
 */
#include "lockscreen.h"

#include "AccountInput.h"
#include "ShadowFramePainter.h"
#include "ShellBridge.h"
#include "SqlLogDatabase.h"
#include "Theme.h"
#include "WindowTranslucency.h"
#include "ZMessageBox.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <functional>

namespace {
const QSize kUnfolded(310, 150);
// Longest press, in milliseconds, that still counts as a click; a longer one only drags the
// window.
const int kClickMs = 199;

QPixmap padlockPicture()
{
    QPixmap p(QStringLiteral(":/lock/lock_2"));
    if (!p.isNull())
        return p;
    // Drawn when the picture bundle has none.
    p = QPixmap(96, 96);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(60, 60, 60), 8));
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse. It
    // ends at y 35 on x 26 and 70, where the two lines carry on down to the body.
    g.drawArc(QRect(26, 10, 44, 50), 0, 180 * 16);
    g.drawLine(26, 35, 26, 46);
    g.drawLine(70, 35, 70, 46);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(17, 130, 237));
    g.drawRoundedRect(QRect(14, 44, 68, 46), 6, 6);
    g.setBrush(Qt::white);
    g.drawEllipse(QRect(42, 56, 12, 12));
    return p;
}
} // namespace

lockscreen::lockscreen(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    WindowTranslucency::applyTo(this);
    // An accepted close also deletes the object, so a caller must not use its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    m_frame = QPixmap(QStringLiteral(":/background/shadow"));
    m_padlock = padlockPicture();
    // The timer is static: it starts at the first reading and is shared by later lock screens, so
    // readings count from that moment and not from the wall clock.
    m_clock = [] {
        static QElapsedTimer t;
        if (!t.isValid())
            t.start();
        return t.elapsed();
    };

    m_userLabel = new QLabel(tr("UserName:"), this);
    m_passwordLabel = new QLabel(tr("PassWord:"), this);
    m_userLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_passwordLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_userEdit = new QLineEdit(this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {m_userEdit, m_passwordEdit}) {
        e->setFixedHeight(22);
        e->setStyleSheet(QStringLiteral("QLineEdit:hover{border: 1px solid rgb(17,130,237);border-radius:2}"));
        // A focused edit gets the keys before this window does, so Return has to be caught on the
        // edits themselves.
        e->installEventFilter(this);
    }
    m_notice = new QLabel(tr("The screen is locked, \n Enter the current user name and password to unlock."), this);
    m_notice->setAlignment(Qt::AlignHCenter);
    // The second line is wider than the edit column: it wraps rather than
    // being cut off on both sides.
    m_notice->setWordWrap(true);
    m_notice->setFont(QFont(QStringLiteral("微软雅黑"), 9));
    m_button = new QPushButton(tr("UNLOCK"), this);
    m_button->setFixedSize(90, 30);
    const QColor c = Theme::instance()->themeColor();
    m_button->setStyleSheet(
        QStringLiteral("background-color:rgb(%1,%2,%3);color:white;width:90;height:30;font:bold 15px;border-radius:3")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue()));

    auto *grid = new QGridLayout(this);
    // Tight rows: the wrapped notice and the form share the unfolded 150 px.
    grid->setContentsMargins(40, 5, 12, 9);
    grid->setVerticalSpacing(3);
    grid->addWidget(m_notice, 0, 0, 1, 2);
    grid->addWidget(m_userLabel, 1, 0);
    grid->addWidget(m_userEdit, 1, 1);
    grid->addWidget(m_passwordLabel, 2, 0);
    grid->addWidget(m_passwordEdit, 2, 1);
    grid->addWidget(m_button, 3, 0, 1, 2, Qt::AlignHCenter);
    connect(m_button, &QPushButton::clicked, this, &QWidget::close);
    // Comes last because it hides the form widgets and takes its size from the padlock, which must
    // all exist by now.
    fold();
}

// The widgets that fold() hides and unfold() shows. One added to the form but not listed here
// would stay visible over the folded padlock.
QList<QWidget *> lockscreen::formWidgets() const
{
    return {m_userLabel, m_passwordLabel, m_userEdit, m_passwordEdit, m_notice, m_button};
}

void lockscreen::unfold()
{
    m_unfolded = true;
    // Shown before measuring, since a layout leaves hidden widgets out of its height.
    for (QWidget *w : formWidgets())
        w->show();
    // Taller only when the notice needs more lines than the usual size holds.
    const int needed = layout() ? layout()->totalHeightForWidth(kUnfolded.width()) : 0;
    setFixedSize(kUnfolded.width(), qMax(kUnfolded.height(), needed));
    update();
}

void lockscreen::fold()
{
    m_unfolded = false;
    for (QWidget *w : formWidgets())
        w->hide();
    setFixedSize(m_padlock.size());
    update();
}

bool lockscreen::tryUnlock()
{
    const qint64 now = m_clock();
    const qint64 wait = m_throttle.waitMs(now);
    if (wait > 0) {
        // Rounded up, so 1 ms reads as 1 second and 1001 ms as 2. A try refused here is not
        // recorded as a failure and does not lengthen the wait.
        showFailure(tr("Too many failed attempts. Try again in %1 seconds.").arg((wait + 999) / 1000));
        return false;
    }
    const QString password = m_passwordEdit->text();
    // Only the name comes from the session; the password is checked against
    // the store's salted hash, never against a copy kept in memory.
    const QString name = ShellBridge::userName();
    // An empty session name never matches, so two empty names cannot unlock. The store is asked
    // only once these cheaper tests pass.
    bool ok = !name.isEmpty() && m_userEdit->text() == name && AccountInput::passwordFits(password);
    if (ok) {
        SqlLogDatabase *store = SqlLogDatabase::instance();
        ok = store && store->verifyLogin(name, password);
    }
    if (ok) {
        m_throttle.reset();
        return true;
    }
    // The clock is read again so that the wait runs from the end of the check, however long the
    // store took.
    m_throttle.recordFailure(m_clock());
    showFailure(tr("user name and/or password are invalid. Please try again."));
    return false;
}

void lockscreen::showFailure(const QString &text)
{
    // The message box takes the pointer away; that is no reason to fold the
    // form: the operator tries again with the texts kept.
    m_showingMessage = true;
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
    m_showingMessage = false;
    // A close request can also arrive while only the padlock shows; the hidden password field then
    // gets no focus.
    if (!m_unfolded)
        return;
    m_passwordEdit->setFocus();
    m_passwordEdit->selectAll();
}

void lockscreen::closeEvent(QCloseEvent *event)
{
    if (tryUnlock()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void lockscreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    // Other keys stop here without effect and are not passed to the base class.
    event->accept();
}

bool lockscreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            close();
            // Consumed, because a key the edit ignores travels up to keyPressEvent(), where a
            // second close() could count one try as two failures.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void lockscreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // The grip point relative to the window's corner; subtracting it on each move keeps the
        // same spot under the pointer.
        m_pressOffset = event->globalPos() - frameGeometry().topLeft();
        m_pressTimer.start();
    }
    QWidget::mousePressEvent(event);
}

void lockscreen::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_pressOffset);
    QWidget::mouseMoveEvent(event);
}

void lockscreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        // Only the time decides, not the distance: a press of 150 ms unfolds the form, one of 300
        // ms does not.
        if (m_pressTimer.isValid() && m_pressTimer.elapsed() <= kClickMs && !m_unfolded)
            unfold();
    }
    QWidget::mouseReleaseEvent(event);
}

void lockscreen::leaveEvent(QEvent *event)
{
    // A fast drag can let the pointer slip off the window for a moment, so a held button blocks
    // folding. Typed texts survive, as fold() only hides the edits.
    if (m_unfolded && !m_pressed && !m_showingMessage)
        fold();
    QWidget::leaveEvent(event);
}

void lockscreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool opaque = WindowTranslucency::paintOpaqueFrame(p, this, Qt::white);
    // The folded window is exactly as large as the picture, so it is drawn from the corner with no
    // frame around it.
    if (!m_unfolded) {
        p.drawPixmap(0, 0, m_padlock);
        return;
    }
    const int w = width(), h = height();
    if (!opaque)
        ShadowFramePainter::drawShadow(p, m_frame, w, h, ShadowFramePainter::ThinTopBorders);
    p.setPen(Qt::white);
    p.setBrush(Qt::white);
    // Leaves 5 px at the sides, 3 above and 7 below for the shadow: a 310 x 150 window gets a 300
    // x 140 panel.
    p.drawRoundedRect(QRect(5, 3, w - 10, h - 10), 2, 1);
    // The small padlock ends at x 37, just short of the form's left margin of 40.
    p.drawPixmap(QRect(5, 3, 32, 32), m_padlock);
}

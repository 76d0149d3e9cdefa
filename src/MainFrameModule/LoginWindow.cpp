/*
 * Builds and paints a frameless login dialog and carries a typed or remembered name through to a
 * result. The button, the Enter key and the automatic login all end in loginRightNow, which leaves
 * the decision to LoginAuthenticator. m_rememberedName ties the parts together: readLoginConfig
 * sets it when a valid token exists, unticking the keep box clears it, and the password hint and
 * the login read it. m_busy covers the time loginRightNow spends in a nested event loop, so that
 * no second attempt starts and closing is refused. The constructor does not load the stored login;
 * readLoginConfig does so when called.
 */
#include "LoginWindow.h"

#include "LoginTitleLayout.h"
#include "ShellBridge.h"
#include "SqlLogDatabase.h"
#include "Theme.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// The titles of the shipped branding (Theme/tc.ini), listed for the translation files.
[[maybe_unused]] const char *const kShippedTitles[] = {
    QT_TRANSLATE_NOOP("LoginWindow", "Video Surveillance Client"),
    QT_TRANSLATE_NOOP("LoginWindow", "Operator Console")};
const int kWidth = 630;
const int kHeight = 355;
const int kBandHeight = 80;

// A picture that cannot be loaded gives a null pixmap, and the button then shows the fallback
// character in white. Otherwise the single arg() call fills all three %1 places, so the hover and
// pressed pictures must carry the same path with _hover and _pressed added.
QPushButton *pictureButton(QWidget *parent, const QString &picture, const QString &fallback)
{
    auto *b = new QPushButton(parent);
    b->setFixedSize(40, 30);
    // Without a focus policy the button cannot take the keyboard away from the edit fields.
    b->setFocusPolicy(Qt::NoFocus);
    if (QPixmap(picture).isNull()) {
        b->setText(fallback);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:white;font:bold 16px;}"));
    } else {
        // Drawn at its own size in the middle of the button, so it stays sharp.
        b->setStyleSheet(QStringLiteral("QPushButton{image:url(%1);border:none;background:transparent;}"
                                        "QPushButton:hover{image:url(%1_hover);}"
                                        "QPushButton:pressed{image:url(%1_pressed);}")
                             .arg(picture));
    }
    return b;
}
} // namespace

LoginWindow::LoginWindow(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    // Closing deletes the object, so the dialog has to be created with new and its pointer not
    // used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    // Moves are reported with no button held as well, which handleMouse needs to change the
    // cursor.
    setMouseTracking(true);
    Theme *theme = Theme::instance();
    setFont(theme->subTitleFont());

    m_closeButton = pictureButton(this, QStringLiteral(":/sysButton/close"), QStringLiteral("\u00d7"));
    m_closeButton->move(590, 0);
    m_minButton = pictureButton(this, QStringLiteral(":/sysButton/min"), QStringLiteral("\u2013"));
    m_minButton->move(550, 0);

    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        m_greyPalette.setColor(g, QPalette::Text, Qt::gray);

    QFont labelFont = theme->subTitleFont();
    labelFont.setPixelSize(16);
    // With a height of 355, integer division gives 88 + 20 = 108 for the first row and 177 - 10 =
    // 167 for the second. The edit fields start 5 pixels lower, at 113 and 172.
    const int labelY1 = kHeight / 4 + 20;
    const int labelY2 = kHeight / 2 - 10;
    m_userLabel = new QLabel(this);
    m_passwordLabel = new QLabel(this);
    for (QLabel *l : {m_userLabel, m_passwordLabel}) {
        l->setStyleSheet(QStringLiteral("color:gray;"));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFont(labelFont);
        l->setMouseTracking(true);
    }
    m_userLabel->setGeometry(110, labelY1, 100, 50);
    m_passwordLabel->setGeometry(110, labelY2, 100, 50);

    m_userEdit = new QLineEdit(this);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {m_userEdit, m_passwordEdit}) {
        e->setStyleSheet(QStringLiteral("QLineEdit:hover{border: 1px solid blue;}"));
        e->setPalette(m_greyPalette);
        e->installEventFilter(this);
    }
    m_userEdit->setGeometry(230, labelY1 + 5, 240, 45);
    m_passwordEdit->setGeometry(230, labelY2 + 5, 240, 45);

    const QString boxStyle = QStringLiteral(
        "QCheckBox{color:gray;}QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
        "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}");
    QFont boxFont = font();
    boxFont.setPixelSize(12);
    m_keepBox = new QCheckBox(this);
    m_autoBox = new QCheckBox(this);
    for (QCheckBox *b : {m_keepBox, m_autoBox}) {
        b->setFont(boxFont);
        b->setStyleSheet(boxStyle);
        b->resize(100, 30);
    }
    m_autoBox->setPalette(m_greyPalette);
    m_keepBox->move(230, kHeight / 2 + 55);
    m_autoBox->move(230 + 100 + 31 - 1, kHeight / 2 + 55);

    m_loginButton = new QPushButton(this);
    m_loginButton->setGeometry(210, kHeight - 80, 270, 50);
    const QColor c = theme->themeColor();
    m_loginButton->setStyleSheet(
        QStringLiteral("background-color:rgb(%1,%2,%3);color:white;font:bold 18px;border-radius:8")
            .arg(c.red())
            .arg(c.green())
            .arg(c.blue()));

    connect(m_closeButton, &QPushButton::clicked, this, &LoginWindow::closeWindow);
    connect(m_minButton, &QPushButton::clicked, this, &LoginWindow::minWindow);
    connect(m_loginButton, &QPushButton::clicked, this, &LoginWindow::loginRightNow);
    connect(m_autoBox, &QCheckBox::stateChanged, this, &LoginWindow::stateChangedSlot);
    connect(m_keepBox, &QCheckBox::stateChanged, this, &LoginWindow::rememberChangedSlot);
    connect(m_userEdit, &QLineEdit::textChanged, this, &LoginWindow::updatePasswordHint);
    // The dialog filters its own events too, so Escape and Enter are caught in eventFilter before
    // QDialog would reject the dialog or click its default button.
    installEventFilter(this);
    m_userLabel->installEventFilter(this);
    m_passwordLabel->installEventFilter(this);
    m_closeButton->installEventFilter(this);

    // Runs last, since it writes to the labels, fields, boxes and login button made above.
    translateLanguage();
    m_userEdit->setFocus();
}

LoginWindow::~LoginWindow() = default;

void LoginWindow::translateLanguage()
{
    m_userLabel->setText(tr("UserName: "));
    m_passwordLabel->setText(tr("PassWord: "));
    m_userEdit->setPlaceholderText(tr("ACCOUNT"));
    updatePasswordHint();
    m_keepBox->setText(tr("Keep Password"));
    m_autoBox->setText(tr("Auto Login"));
    // Wide enough for the text in the font at hand.
    for (QCheckBox *b : {m_keepBox, m_autoBox})
        b->resize(qMax(100, b->sizeHint().width()), 30);
    // A language change during a running check leaves the "LOGGING" text in place.
    if (!m_busy)
        m_loginButton->setText(tr("Login"));
}

// The boxes are set before m_rememberedName, because unticking the keep box runs
// rememberChangedSlot, which clears that name. With "Keep Password" stored, the name is filled in
// only if the user still exists; without it, the name is filled in unchecked.
int LoginWindow::readLoginConfig()
{
    const LoginAuthenticator auth(SqlLogDatabase::instance());
    const LoginAuthenticator::Remembered r = auth.readRemembered();
    if (!r.opened)
        qDebug("Open failed.");
    m_keepBox->setChecked(r.entry.keepPassword);
    m_autoBox->setChecked(r.entry.autoLogin);
    if (r.entry.autoLogin)
        m_loginButton->setText(tr("Auto Login"));
    if (r.entry.keepPassword) {
        if (r.userExists) {
            m_userEdit->setText(r.entry.name);
            // The password box stays empty: a valid token stands in for it.
            if (r.tokenValid)
                m_rememberedName = r.entry.name;
        }
    } else {
        m_userEdit->setText(r.entry.name);
    }
    updatePasswordHint();
    // Only a validated token starts the automatic login; otherwise the dialog waits for the user
    // and 0 is returned.
    if (r.entry.autoLogin && !m_rememberedName.isEmpty() && !m_userEdit->text().isEmpty())
        return loginRightNow();
    return 0;
}

// Returns 1 after a success and 0 otherwise, also when the call was ignored. Callers must not
// touch the dialog after a 1, as it has been closed and is due for deletion.
int LoginWindow::loginRightNow()
{
    // The nested loop below still delivers key presses and signals, so a second call can arrive
    // while the first one waits.
    if (m_busy)
        return 0;
    const QString name = m_userEdit->text();
    if (name.isEmpty()) {
        ZMessageBox::showMessage(tr("User name can not be empty!"), ZMessageBox::Ok);
        return 0;
    }
    m_busy = true;
    m_loginButton->setText(tr("LOGGING"));
    m_loginButton->setEnabled(false);
    // Events handled in the nested loop could destroy the dialog. The guarded pointer turns null
    // in that case, and the function must then leave without touching a member.
    QPointer<LoginWindow> self(this);
    // The loop gives the "LOGGING" text time to be painted; a pause of 0 skips it and checks at
    // once.
    if (m_pauseMs > 0) {
        QEventLoop loop;
        QTimer::singleShot(m_pauseMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!self)
        return 0;

    SqlLogDatabase *store = SqlLogDatabase::instance();
    const LoginAuthenticator auth(store);
    const LoginAuthenticator::Outcome o = auth.attempt(name, m_passwordEdit->text(), m_rememberedName);
    if (o.result == LoginAuthenticator::Success) {
        const bool autoLogin = m_autoBox->isChecked();
        // "Auto Login" implies keeping the login: with the keep box off and the auto box on, both
        // flags are passed as true.
        auth.remember(o.user, m_keepBox->isChecked() || autoLogin, autoLogin);
        // Must run before the password field is cleared below. After a login by token the field is
        // empty, so an empty password is passed on.
        ShellBridge::setCurrentUser(name, m_passwordEdit->text(), o.user.right);
        LoginAuthenticator::addLog(store, LogTypeLogin, name, tr("user %1 succeed to login system!").arg(name));
        m_passwordEdit->clear();
        // closeEvent ignores a close while m_busy is set, so the flag has to fall before close().
        m_busy = false;
        accept();
        close();
        return 1;
    }
    m_busy = false;
    m_loginButton->setText(tr("Login"));
    m_loginButton->setEnabled(true);
    // A wrong password keeps the typed name for another try. The other branch stands for an
    // unknown user, since an empty name was turned away at the top.
    if (o.result == LoginAuthenticator::WrongPassword) {
        m_passwordEdit->clear();
        ZMessageBox::showMessage(tr("PassWord is invalid!"), ZMessageBox::Ok);
    } else {
        m_userEdit->clear();
        m_passwordEdit->clear();
        ZMessageBox::showMessage(tr("UserName is invalid!"), ZMessageBox::Ok);
    }
    return 0;
}

void LoginWindow::closeWindow()
{
    if (m_busy)
        return;
    reject();
    close();
}

void LoginWindow::closeEvent(QCloseEvent *event)
{
    // Deleted on close: never while the login check above still runs.
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void LoginWindow::minWindow()
{
    showMinimized();
    emit minimizedWnd();
}

// Works as a pair with rememberChangedSlot: ticking auto ticks keep, and unticking keep unticks
// auto. The two do not chase each other, because setChecked emits nothing when the state stays the
// same.
void LoginWindow::stateChangedSlot(int state)
{
    if (state == Qt::Checked)
        m_keepBox->setChecked(true);
}

void LoginWindow::rememberChangedSlot(int state)
{
    if (state == Qt::Unchecked) {
        if (m_autoBox->isChecked())
            m_autoBox->setChecked(false);
        // Without "Keep Password" no remembered login stands in for the password.
        m_rememberedName.clear();
        updatePasswordHint();
    }
}

// Uses the same equality as LoginAuthenticator::attempt, so the hint shows exactly when an empty
// password will be tried as a token.
void LoginWindow::updatePasswordHint()
{
    // The remembered login stands in for the password of its own name only.
    const bool remembered = !m_rememberedName.isEmpty() && m_userEdit->text() == m_rememberedName;
    m_passwordEdit->setPlaceholderText(remembered ? tr("Remembered") : tr("PASSWORD"));
}

// Escape is swallowed, so it cannot dismiss the dialog. Enter starts a login when none is running
// and is swallowed either way, which keeps the press from triggering a button as well.
bool LoginWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape)
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_loginButton->isEnabled() && !m_busy)
                loginRightNow();
            return true;
        }
    }
    // handleMouse returns false in every case, so the labels still receive their events. The same
    // event may then reach the dialog's own handlers; a second run gives the same result.
    if (watched == m_userLabel || watched == m_passwordLabel)
        return handleMouse(event) || QDialog::eventFilter(watched, event);
    return QDialog::eventFilter(watched, event);
}

bool LoginWindow::handleMouse(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() == Qt::LeftButton) {
            m_dragging = true;
            m_pressGlobal = m->globalPos();
            m_pressPos = pos();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(event);
        // The button covers 210 to 479 across and 275 to 324 down; with the margin the hand cursor
        // shows from 207 to 483 and from 272 to 328.
        const QRect hot = m_loginButton->geometry().adjusted(-3, -3, 4, 4);
        setCursor(hot.contains(mapFromGlobal(m->globalPos())) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // Computed from the press point rather than step by step, so no error adds up. A window at
        // (100, 100), pressed at (150, 120) and dragged to (170, 130), moves to (120, 110).
        if (m_dragging)
            move(m_pressPos + m->globalPos() - m_pressGlobal);
        return false;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragging = false;
        return false;
    default:
        return false;
    }
}

void LoginWindow::mousePressEvent(QMouseEvent *event)
{
    handleMouse(event);
    QDialog::mousePressEvent(event);
}

void LoginWindow::mouseMoveEvent(QMouseEvent *event)
{
    handleMouse(event);
    QDialog::mouseMoveEvent(event);
}

void LoginWindow::mouseReleaseEvent(QMouseEvent *event)
{
    handleMouse(event);
    QDialog::mouseReleaseEvent(event);
}

void LoginWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    Theme *theme = Theme::instance();
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(theme->themeColor(), 1, Qt::SolidLine));
    p.setBrush(theme->themeColor());
    p.drawRect(0, 0, width() - 1, kBandHeight);

    QFont mainFont = theme->mainTitleFont();
    mainFont.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    const QFont subFont = theme->subTitleFont();
    const QString logoPath = theme->loginLogoPath();
    QPixmap logo;
    if (!logoPath.isEmpty())
        logo.load(logoPath);
    // An empty rectangle tells LoginTitleLayout that there is no logo to stay clear of.
    const QRect logoRect = logo.isNull() ? QRect() : theme->loginLogoRect();

    // The shipped titles are translated; other branding is drawn as given.
    const QString mainTitle = tr(theme->mainTitle().toUtf8().constData());
    const QString subTitle = tr(theme->subTitle().toUtf8().constData());
    QRect titles;
    // boundingRect is relative to the baseline start, which is also what drawText takes, so moving
    // it by the title position gives the area really covered. Empty titles are left out so they
    // cannot stretch the block.
    if (!mainTitle.isEmpty())
        titles |= QFontMetrics(mainFont).boundingRect(mainTitle).translated(theme->mainTitlePos());
    if (!subTitle.isEmpty())
        titles |= QFontMetrics(subFont).boundingRect(subTitle).translated(theme->subTitlePos());
    // One shift serves both lines and keeps their distance. A block 30 high whose top lies at -10
    // moves down by (80 - 30) / 2 + 10 = 35, which puts its top at 25.
    const QPoint shift = LoginTitleLayout::shift(titles, logoRect, kBandHeight);

    p.setFont(mainFont);
    p.setPen(theme->mainTitleColor());
    p.drawText(theme->mainTitlePos() + shift, mainTitle);
    p.setFont(subFont);
    p.setPen(theme->subTitleColor());
    p.drawText(theme->subTitlePos() + shift, subTitle);

    // Stretched to the theme's rectangle whatever the picture's own proportions.
    if (!logo.isNull())
        p.drawPixmap(logoRect.topLeft(), logo.scaled(logoRect.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

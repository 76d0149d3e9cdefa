/*
 * Drives the lock screen through its own edits, key presses and mouse events, and checks when it
 * opens, refuses, folds and unfolds. Before each test, init builds a login fixture, one account,
 * the matching current user and a lock screen whose clock reads m_now, so waiting time is set by
 * hand instead of slept through. The texts the widget reports are collected in the fixture's
 * message list, which tells the kinds of refusal apart.
 */
#include "CCommon.h"
#include "LoginTestSupport.h"
#include "lockscreen.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>

class tst_LockScreen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unlock_data();
    void unlock();
    void failuresSlowDownAfterThree();
    void clickUnfoldsLeaveFolds();
    void failedTryKeepsTheFormOpen();
    void noticeIsNotCutOff();

private:
    LoginFixture *m_fx = nullptr;
    int m_id = 0;
    // Milliseconds the lock screen takes as the present; a test moves time on by adding to it.
    qint64 m_now = 0;
    // Turns null by itself when the widget is deleted, so unlock() can test it and cleanup() can
    // delete it either way.
    QPointer<lockscreen> m_lock;
};

void tst_LockScreen::init()
{
    m_fx = new LoginFixture;
    QVERIFY(m_fx->dir.isValid());
    m_id = m_fx->addUser(QStringLiteral("admin"), QStringLiteral("secret"));
    QVERIFY(m_id > 0);
    CCommon::instance()->SetCurrentUser(QStringLiteral("admin"), QString(), 0x3FFF);
    m_now = 10000;
    m_lock = new lockscreen;
    // Captures this, not a copy of the number, so later additions to m_now reach the widget.
    m_lock->setClock([this] { return m_now; });
}

void tst_LockScreen::cleanup()
{
    delete m_lock.data();
    CCommon::DeleteInstance();
    delete m_fx;
}

void tst_LockScreen::unlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("current user") << "admin" << "secret" << true;
    // Only the case of the name differs from the current user's, and that is enough for a refusal.
    QTest::newRow("other letter case") << "Admin" << "secret" << false;
    QTest::newRow("wrong password") << "admin" << "secreT" << false;
    QTest::newRow("both empty") << "" << "" << false;
}

void tst_LockScreen::unlock()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, unlocked);
    m_lock->show();
    m_lock->unfold();
    m_lock->userEdit()->setText(name);
    m_lock->passwordEdit()->setText(password);
    QTest::keyClick(m_lock->passwordEdit(), Qt::Key_Return);
    if (unlocked) {
        QVERIFY(m_fx->messages.isEmpty());
        // Success may leave the widget destroyed or just hidden, so the pointer is tested before
        // it is used.
        QVERIFY(!m_lock || !m_lock->isVisible());
        return;
    }
    QCOMPARE(m_fx->messages,
             QStringList{QStringLiteral("user name and/or password are invalid. Please try again.")});
    QVERIFY(m_lock->isVisible());
    QCOMPARE(m_lock->userEdit()->text(), name);
}

void tst_LockScreen::failuresSlowDownAfterThree()
{
    m_lock->userEdit()->setText(QStringLiteral("admin"));
    m_lock->passwordEdit()->setText(QStringLiteral("guess"));
    // All three failures fall at 10000 on the test clock, so the one-second wait they cause ends
    // at 11000.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!m_lock->tryUnlock());
    // The right password is not even checked during the wait.
    m_lock->passwordEdit()->setText(QStringLiteral("secret"));
    m_now += 500;
    QVERIFY(!m_lock->tryUnlock());
    QVERIFY(m_fx->messages.last().startsWith(QLatin1String("Too many failed attempts")));
    // Now 11000: the refused try at 10500 must not have lengthened the wait, or the right password
    // would fail here.
    m_now += 500;
    QVERIFY(m_lock->tryUnlock());
}

void tst_LockScreen::clickUnfoldsLeaveFolds()
{
    m_lock->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_lock));
    QVERIFY(!m_lock->isUnfolded());
    QTest::mousePress(m_lock, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(m_lock, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(m_lock->isUnfolded());
    QCOMPARE(m_lock->size(), QSize(310, 150));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_lock, &leave);
    QVERIFY(!m_lock->isUnfolded());
    QVERIFY(m_lock->userEdit()->isHidden());
}

void tst_LockScreen::failedTryKeepsTheFormOpen()
{
    m_lock->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_lock));
    m_lock->unfold();
    // A real message box takes the pointer: the lock screen hears a leave.
    ZMessageBox::setAnswerHook([this](const QString &text, int, const QString &, int) {
        // The hook has to store the text itself, as the message count below depends on it.
        m_fx->messages << text;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_lock, &leave);
        return int(ZMessageBox::Ok);
    });
    m_lock->userEdit()->setText(QStringLiteral("admin"));
    // The clock stands still, so attempts 0 to 2 fail on the password and attempt 3 falls into the
    // wait; the form must stay open in both cases.
    for (int attempt = 0; attempt < 4; ++attempt) {
        m_lock->passwordEdit()->setText(QStringLiteral("guess"));
        QTest::keyClick(m_lock->passwordEdit(), Qt::Key_Return);
        QVERIFY(m_lock->isVisible());
        QVERIFY2(m_lock->isUnfolded(), qPrintable(QString::number(attempt)));
        QVERIFY(!m_lock->passwordEdit()->isHidden());
        // The refused password stays selected, so the next typing replaces it.
        QCOMPARE(m_lock->passwordEdit()->selectedText(), QStringLiteral("guess"));
    }
    QCOMPARE(m_fx->messages.size(), 4);
    QVERIFY(m_fx->messages.last().startsWith(QLatin1String("Too many failed attempts")));
    // Once the message is gone, leaving folds the form as before.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_lock, &leave);
    QVERIFY(!m_lock->isUnfolded());
}

void tst_LockScreen::noticeIsNotCutOff()
{
    m_lock->show();
    m_lock->unfold();
    QLabel *notice = nullptr;
    for (QLabel *l : m_lock->findChildren<QLabel *>()) {
        if (l->text().startsWith(QLatin1String("The screen is locked")))
            notice = l;
    }
    QVERIFY(notice);
    // Runs the pending layout at once; otherwise the label's rectangle could still be out of date
    // when measured.
    m_lock->layout()->activate();
    const QRect room = notice->contentsRect();
    // Wraps the text at the label's present width; a result larger than the room means that part
    // of the notice is clipped.
    const QRect needed = notice->fontMetrics().boundingRect(room, notice->alignment() | Qt::TextWordWrap,
                                                            notice->text());
    QVERIFY2(room.contains(needed), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                   .arg(needed.width()).arg(needed.height())
                                                   .arg(room.width()).arg(room.height())));
    QVERIFY(QRect(QPoint(), m_lock->size()).contains(notice->geometry()));
}

QTEST_MAIN(tst_LockScreen)
#include "tst_LockScreen.moc"

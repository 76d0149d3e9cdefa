// The login check: the operator's Return in the login dialog against a
// password stored at the work factor every stored password gets, timed from
// the key press to the dialog accepted (its fixed pause before the check
// left out), clock and GUI-thread processor time; beside it the derivation
// alone and the former one (Qt's generic PBKDF2) over the same password and
// salt. Fails when a login is refused or the two derivations differ.
//
//   bench_login_check [--logins 5] [--rounds 600000]
#include "LoginWindow.h"
#include "Pbkdf2Sha256.h"
#include "SqlLogDatabase.h"
#include "UserPasswordHash.h"
#include "Utf8Text.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const char kUser[] = "admin";
const char kPassword[] = "Adm1n-pass";

// Processor time the calling thread has used, in microseconds: 2 s and 3,500,000 ns give 2003500.
// Only the difference of two readings taken on the same thread means anything, and time spent
// blocked is not in it.
qint64 threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Returns the argument right after the name. A name that is missing or stands last gives the
// fallback. The value is not checked: "--logins --rounds 5" hands back "--rounds" for the logins,
// which toInt() turns into 0.
QString option(const QStringList &args, const QString &name, const QString &fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}

struct Timing
{
    std::vector<double> clockMs;
    std::vector<double> cpuMs;
    void add(qint64 ns, qint64 cpuUs)
    {
        clockMs.push_back(ns / 1e6);
        cpuMs.push_back(cpuUs / 1e3);
    }
    // Sorts its own copy, so the samples keep the order they were taken in. With an even count it
    // picks the upper of the two middle values: 1, 2, 3, 4 gives 3.
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    // Needs at least one sample, because the smallest element is dereferenced; main() ensures this
    // by asking for one login or more.
    void print(const char *what) const
    {
        std::printf("%-40s median %8.1f ms (GUI thread %8.1f ms), best %8.1f ms over %zu\n", what, median(clockMs),
                    median(cpuMs), *std::min_element(clockMs.begin(), clockMs.end()), clockMs.size());
    }
};

// Adds one sample per call of the work. The processor time is that of the calling thread alone, so
// work handed to another thread would show up in the clock figure only.
template <class Work>
void timeIt(Timing &t, int times, Work work)
{
    for (int i = 0; i < times; ++i) {
        QElapsedTimer clock;
        const qint64 cpu = threadCpuUs();
        clock.start();
        work();
        t.add(clock.nsecsElapsed(), threadCpuUs() - cpu);
    }
}

// One login as the operator makes it; true when the dialog accepted it.
bool logInWithReturn()
{
    LoginWindow login;
    // The result is read as soon as sendEvent() returns and no event loop runs in between, so the
    // check has to finish inside the key event.
    login.setLoginPause(0);
    login.show();
    login.userEdit()->setText(QString::fromLatin1(kUser));
    login.passwordEdit()->setText(QString::fromLatin1(kPassword));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(login.passwordEdit(), &press);
    return login.result() == QDialog::Accepted;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Text that is not a number reads as 0 and becomes 1, which keeps the sample lists filled.
    const int logins = qMax(1, option(args, QStringLiteral("--logins"), QStringLiteral("5")).toInt());
    const int rounds = option(args, QStringLiteral("--rounds"), QString::number(int(UserPasswordHash::DefaultIterations)))
                           .toInt();

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Relative file names now resolve inside the temporary folder, which is deleted when main()
    // returns.
    QDir::setCurrent(dir.path());
    // No back end: the login check is all this measures.
    qputenv("VMS_LOGICMDL_DIR", QFile::encodeName(dir.path()));
    // Nobody is there to close a message, so each one is printed and answered with Ok.
    ZMessageBox::setAnswerHook([](const QString &text, int, const QString &, int) {
        std::printf("message: %s\n", qPrintable(text));
        return int(ZMessageBox::Ok);
    });

    const QByteArray stored = UserPasswordHash::make(QString::fromLatin1(kPassword), rounds);
    // The stored text has four fields split by '$'; the second is the round count and the third
    // the salt, both needed below to repeat the derivation.
    const QList<QByteArray> parts = stored.split('$');
    if (parts.size() != 4) {
        std::fprintf(stderr, "bench_login_check: no hash made\n");
        return 1;
    }
    UserDBInfo user;
    Utf8Text::copy(user.name, QString::fromLatin1(kUser));
    Utf8Text::copy(user.password, stored);
    user.role = 1;
    user.right = 0x3FFF;
    if (!SqlLogDatabase::instance()->addUser(&user)) {
        std::fprintf(stderr, "bench_login_check: the user store refused the user\n");
        return 1;
    }
    // Read back from the stored text, so the bare derivations run the rounds recorded there and
    // not merely those asked for.
    const int storedRounds = parts.at(1).toInt();
    // The salt is stored without '=' padding: 16 bytes would take 22 characters instead of 24.
    const QByteArray salt = QByteArray::fromBase64(parts.at(2), QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
    std::printf("login check at %d rounds of PBKDF2-HMAC-SHA256, %d logins\n", storedRounds, logins);

    Timing dialog;
    bool allAccepted = true;
    // The login stands left of && so that it runs even after a refusal; the other way round, later
    // samples would time nothing.
    timeIt(dialog, logins, [&] { allAccepted = logInWithReturn() && allAccepted; });
    dialog.print("Return to accepted (login dialog)");

    // Both keep the last derived key. Every repeat uses the same inputs, so comparing the last
    // pair is enough.
    QByteArray now;
    QByteArray former;
    Timing derivation;
    timeIt(derivation, logins, [&] {
        now = Pbkdf2Sha256::derive(QByteArray(kPassword), salt, storedRounds, UserPasswordHash::KeyBytes);
    });
    derivation.print("derivation");
    Timing reference;
    timeIt(reference, logins, [&] {
        former = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray(kPassword), salt,
                                                    storedRounds, UserPasswordHash::KeyBytes);
    });
    reference.print("former derivation (Qt's generic PBKDF2)");
    // Below 1 the present derivation is the faster one: medians of 150 ms and 300 ms print 0.50x.
    std::printf("derivation against the former: %.2fx the time\n",
                Timing::median(derivation.clockMs) / Timing::median(reference.clockMs));

    SqlLogDatabase::release();
    if (!allAccepted) {
        std::fprintf(stderr, "bench_login_check: a login was refused\n");
        return 1;
    }
    // Two empty keys would compare equal, so an empty result is refused first.
    if (now.isEmpty() || now != former) {
        std::fprintf(stderr, "bench_login_check: the derivations differ\n");
        return 1;
    }
    return 0;
}

// Tells the operator that the client crashed. Started by the client's crash
// handler as a process of its own, since nothing may be shown from inside a
// crashed process. Arguments: the message and the dump file's name.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char *argv[])
{
    const QString text = argc > 1 ? QString::fromUtf8(argv[1]) : QStringLiteral("Application Exception!!!");
    const QString dump = argc > 2 ? QString::fromUtf8(argv[2]) : QString();
    std::fprintf(stderr, "vmsclient: %s %s\n", qPrintable(text), qPrintable(dump));
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return 0;
    // Nobody sees a window on these platforms, and it would never be closed.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal")
        return 0;
    QApplication app(argc, argv);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Notice"), QStringLiteral("    ") + text, QMessageBox::Ok);
    box.exec();
    return 0;
}

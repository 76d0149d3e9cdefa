// The page modules' services: a later module's service may use an earlier
// one's (the event plans feed the event centre), so they stop in the reverse
// of their start.
#include "PageRegistry.h"

#include <QtTest>

class tst_PageRegistry : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { PageRegistry::instance().clear(); }
    void servicesStopInTheReverseOfTheirStart();
};

void tst_PageRegistry::servicesStopInTheReverseOfTheirStart()
{
    PageRegistry &registry = PageRegistry::instance();
    registry.clear();
    QStringList calls;
    QObject owner;
    for (const QString &name : {QStringLiteral("devices"), QStringLiteral("plans"), QStringLiteral("events")})
        registry.addServices([&calls, &owner, name](QObject *given) { calls << (given == &owner ? "start " : "start? ") + name; },
                             [&calls, name] { calls << QStringLiteral("stop ") + name; });
    // A service that only starts takes its place in the order all the same.
    registry.addServices([&calls](QObject *) { calls << QStringLiteral("start map"); }, nullptr);

    registry.startServices(&owner);
    registry.stopServices();
    QCOMPARE(calls, (QStringList{QStringLiteral("start devices"), QStringLiteral("start plans"),
                                 QStringLiteral("start events"), QStringLiteral("start map"),
                                 QStringLiteral("stop events"), QStringLiteral("stop plans"),
                                 QStringLiteral("stop devices")}));
}

QTEST_MAIN(tst_PageRegistry)
#include "tst_PageRegistry.moc"

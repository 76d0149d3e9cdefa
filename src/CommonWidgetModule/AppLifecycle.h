#ifndef APPLIFECYCLE_H
#define APPLIFECYCLE_H

#include <QObject>

// The program's start and end as pages hear them: the shell raises both, the
// pages connect to what they need (PageRegistry::lifecycle).
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Every page is built and the main window is shown.
    void initFinished();
    // The operator confirmed leaving the program; the pages still exist.
    void exiting();
};

#endif

#ifndef CRASHDUMP_H
#define CRASHDUMP_H

#include <QString>

#include <csignal>

// The fatal-signal handler. On a crash it writes a dump named by the local
// date and time with ".dmp" into the working directory (owner-only): the
// signal, the faulting address, the registers, the call stack and the memory
// map. Then it starts a separate small program that tells the operator, and
// lets the signal end the process. Everything the handler needs is prepared
// by install(); the handler itself makes only async-signal-safe calls. On the
// thread that installed it, it runs on a stack of its own, so a stack overflow
// there is reported too.
class CrashDump
{
public:
    // Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT.
    // notifierPath is the message program (empty: no message).
    static bool install(const QString &notifierPath);
    // The text the message program shows; set again once translations are in.
    static void setMessage(const QString &text);
    // Local-time offset used for the file name; install() takes it, callers
    // may take it again (a change of daylight saving time).
    static void refreshClock();

    // "yyyyMMddHHmmss" of a count of local seconds since 1970-01-01, written
    // without the C library (out gets 14 characters and a terminating zero).
    static void formatStamp(long long localSeconds, char out[15]);
};

// The handler, as installed for each fatal signal.
void writeCrashDump(int sig, siginfo_t *info, void *context);

#endif

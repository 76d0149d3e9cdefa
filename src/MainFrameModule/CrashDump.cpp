/*
 * Writes a crash report from inside a signal handler and then lets the signal end the process.
 * install() does the preparation in normal context: it fills static buffers with the notifier path
 * and message, stores the clock offset and sets up a separate stack before registering
 * writeCrashDump(). The handler then works from those buffers and from local arrays, using small
 * writers that go straight to write(). setMessage() and refreshClock() may update the prepared
 * values later.
 */
#include "CrashDump.h"

#include <QDateTime>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

extern char **environ;

namespace {

// Everything the handler reads is fixed before a crash can happen.
char g_notifier[4096];
char g_message[1024];
// Volatile because the handler may interrupt normal code at any point and read it.
volatile long g_utcOffset = 0;
const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
const std::size_t kAltStackSize = 64 * 1024;
// Static storage, because after a stack overflow the thread's own stack has no room for the
// handler.
char g_altStack[kAltStackSize];

// Text that is too long is cut to capacity - 1 bytes, so the result is terminated in any case.
void copyInto(char *dst, std::size_t capacity, const QByteArray &src)
{
    const std::size_t n = std::min<std::size_t>(capacity - 1, static_cast<std::size_t>(src.size()));
    std::memcpy(dst, src.constData(), n);
    dst[n] = '\0';
}

// Small async-signal-safe writers.
void put(int fd, const char *s)
{
    std::size_t len = 0;
    while (s[len])
        ++len;
    // write() may take less than it was given, so the loop goes on with the rest. An interrupted
    // call is repeated; other errors drop the text.
    while (len > 0) {
        const ssize_t n = ::write(fd, s, len);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        s += n;
        len -= static_cast<std::size_t>(n);
    }
}

// Fills the buffer from its end, since the digits come out lowest first. 24 bytes hold the sign,
// the digits of a 64-bit number and the zero.
void putDec(int fd, long long v)
{
    char buf[24];
    char *p = buf + sizeof buf;
    *--p = '\0';
    const bool neg = v < 0;
    // Negating as unsigned also works for the smallest long long, whose positive value doesn't fit
    // the signed type.
    unsigned long long u = neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    // The test comes last so that 0 still gives one digit.
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (neg)
        *--p = '-';
    put(fd, p);
}

void putHex(int fd, unsigned long long v)
{
    char buf[19];
    buf[0] = '0';
    buf[1] = 'x';
    // Takes four bits at a time from the top, with leading zeros kept: 255 becomes
    // 0x00000000000000ff.
    for (int i = 0; i < 16; ++i)
        buf[2 + i] = "0123456789abcdef"[(v >> (60 - 4 * i)) & 0xf];
    buf[18] = '\0';
    put(fd, buf);
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void putRegisters(int fd, void *context)
{
    if (!context)
        return;
    const ucontext_t *uc = static_cast<const ucontext_t *>(context);
    put(fd, "registers:\n");
#if defined(__x86_64__)
    static const char *const names[] = {"r8", "r9", "r10", "r11", "r12", "r13", "r14", "r15", "rdi",
                                        "rsi", "rbp", "rbx", "rdx", "rax", "rcx", "rsp", "rip", "efl",
                                        "csgsfs", "err", "trapno", "oldmask", "cr2"};
    // The names follow the order of gregs, so a name and its value share an index. The loop stops
    // at the shorter of the two.
    for (int i = 0; i < NGREG && i < static_cast<int>(sizeof names / sizeof names[0]); ++i) {
        put(fd, "  ");
        put(fd, names[i]);
        put(fd, " ");
        putHex(fd, static_cast<unsigned long long>(uc->uc_mcontext.gregs[i]));
        put(fd, "\n");
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        put(fd, "  x");
        putDec(fd, i);
        put(fd, " ");
        putHex(fd, uc->uc_mcontext.regs[i]);
        put(fd, "\n");
    }
    put(fd, "  sp ");
    putHex(fd, uc->uc_mcontext.sp);
    put(fd, "\n  pc ");
    putHex(fd, uc->uc_mcontext.pc);
    put(fd, "\n");
#else
    put(fd, "  (not recorded on this processor)\n");
#endif
}

// Copies until read() returns 0 instead of asking for a size, since files under /proc don't report
// a usable one. A file that can't be opened adds nothing.
void copyFile(int fd, const char *path)
{
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        ssize_t off = 0;
        while (off < n) {
            const ssize_t w = ::write(fd, buf + off, static_cast<std::size_t>(n - off));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                ::close(in);
                return;
            }
            off += w;
        }
    }
    ::close(in);
}

// Starts the message program without the C library's fork handlers, which
// may want locks the crashed thread holds.
void startNotifier(const char *dumpName)
{
    if (!g_notifier[0] || ::access(g_notifier, X_OK) != 0)
        return;
    // With no flags but SIGCHLD and a null stack, this behaves like fork(): the child gets 0 and
    // continues on its copy of the stack. The parent doesn't wait for it.
    const long pid = ::syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
    if (pid == 0) {
        char *argv[] = {g_notifier, g_message, const_cast<char *>(dumpName), nullptr};
        ::execve(g_notifier, argv, environ);
        ::_exit(127);
    }
}

} // namespace

void CrashDump::formatStamp(long long t, char out[15])
{
    long long days = t / 86400;
    long long secs = t % 86400;
    // Division rounds toward zero, so times before 1970 need a correction: -1 gives day 0 and
    // second -1, which becomes day -1 and second 86399, or 23:59:59 on 1969-12-31.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date from a day count (proleptic Gregorian calendar).
    const long long z = days + 719468;
    // The calendar repeats every 146097 days, or 400 years. Days are counted from 1 March of year
    // 0, which puts the leap day at the end of a counting year.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the counting year before, hence the extra 1. For t = 0: era
    // 4, yoe 369, doy 306 and mp 10 give day 1, month 1 and year 369 + 1600 + 1 = 1970.
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    const long long fields[] = {y, m, d, secs / 3600, (secs / 60) % 60, secs % 60};
    const int widths[] = {4, 2, 2, 2, 2, 2};
    int pos = 0;
    for (int f = 0; f < 6; ++f) {
        long long v = fields[f];
        for (int i = widths[f] - 1; i >= 0; --i) {
            // Digits are written from the right at fixed width, so 7 in a field of two becomes 07.
            out[pos + i] = static_cast<char>('0' + (v % 10 + 10) % 10);
            v /= 10;
        }
        pos += widths[f];
    }
    out[14] = '\0';
}

void writeCrashDump(int sig, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    char name[20];
    CrashDump::formatStamp(static_cast<long long>(now.tv_sec) + g_utcOffset, name);
    // Overwrites the stamp's terminating zero; the five bytes include a new one, so 19 of the 20
    // are used.
    std::memcpy(name + 14, ".dmp", 5);

    // Replaced when a dump of the same second exists; never through a link.
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        put(fd, "crash dump\nsignal: ");
        putDec(fd, sig);
        put(fd, " (");
        put(fd, signalName(sig));
        put(fd, ")\n");
        if (info) {
            put(fd, "code: ");
            putDec(fd, info->si_code);
            put(fd, "\naddress: ");
            putHex(fd, reinterpret_cast<unsigned long long>(info->si_addr));
            put(fd, "\n");
        }
        put(fd, "process: ");
        putDec(fd, ::getpid());
        put(fd, "\nthread: ");
        putDec(fd, ::syscall(SYS_gettid));
        put(fd, "\n");
        putRegisters(fd, context);
        put(fd, "stack:\n");
        void *frames[64];
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        put(fd, "memory map:\n");
        copyFile(fd, "/proc/self/maps");
        ::close(fd);
    }
    // Comes after the dump is closed, so the notifier starts with a finished file. It also runs
    // when the dump couldn't be opened.
    startNotifier(name);

    // Let the signal end the process as it would have without us.
    struct sigaction dfl;
    // The signal is blocked while its handler runs, so the raise() below takes effect on return.
    // The default action must be back by then, or this handler would be entered again.
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    errno = savedErrno;
    ::raise(sig);
}

bool CrashDump::install(const QString &notifierPath)
{
    copyInto(g_notifier, sizeof g_notifier, QFile::encodeName(notifierPath));
    // Keeps a text that setMessage() stored before installation.
    if (!g_message[0])
        copyInto(g_message, sizeof g_message, QByteArrayLiteral("Application Exception!!!"));
    refreshClock();
    // backtrace() loads its unwinder on first use; do that now, not in the handler.
    void *frames[2];
    ::backtrace(frames, 2);

    stack_t ss;
    std::memset(&ss, 0, sizeof ss);
    ss.ss_sp = g_altStack;
    ss.ss_size = kAltStackSize;
    // On failure no handler has been registered yet, so crashes keep their previous handling.
    if (::sigaltstack(&ss, nullptr) != 0)
        return false;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = writeCrashDump;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&sa.sa_mask);
    bool ok = true;
    // The call stands before "&& ok", so one failure doesn't keep the remaining signals from being
    // tried.
    for (int sig : kSignals)
        ok = ::sigaction(sig, &sa, nullptr) == 0 && ok;
    return ok;
}

void CrashDump::setMessage(const QString &text)
{
    // Stored as UTF-8, which the notifier expects when it decodes its first argument.
    copyInto(g_message, sizeof g_message, text.toUtf8());
}

void CrashDump::refreshClock()
{
    // Seconds east of UTC, worked out here so the handler needs just an addition: at UTC+8 it adds
    // 28800.
    g_utcOffset = QDateTime::currentDateTime().offsetFromUtc();
}

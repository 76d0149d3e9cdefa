#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <thread>

// The leak check at exit stops every thread of the process and reads its
// stack. Qt's threads are detached: QThread::wait() returns once run() has
// ended while the system thread is still unwinding, and a check that meets
// such a thread dies ("Tracer caught signal 11") after every test passed.
// Registered after the sanitizer's own exit handler, this one runs before it
// and gives the threads that are ending a moment to be gone.
namespace {

int threadsOfThisProcess()
{
    DIR *dir = opendir("/proc/self/task");
    if (!dir)
        return 1;
    int count = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            ++count;
    }
    closedir(dir);
    return count;
}

void awaitEndingThreads()
{
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + seconds(2);
    while (threadsOfThisProcess() > 1 && steady_clock::now() < giveUp)
        std::this_thread::sleep_for(milliseconds(5));
}

const int registered = std::atexit(awaitEndingThreads);

} // namespace

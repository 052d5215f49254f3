// Helpers the benchmarks share: child processes with their peak memory, medians and spreads, result lines.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zolix::bench {

// Median, smallest and largest of a set of figures.
struct Spread {
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.min = v.front();
    s.max = v.back();
    return s;
}

// CLOCK_MONOTONIC is one clock for the whole machine, so a child can stamp a moment that its
// parent compares with the moment it started the child.
inline qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The peak resident memory of this program so far, in KiB. VmHWM belongs to the memory of the
// program itself; getrusage's ru_maxrss would also hold the peak of whichever process ran
// exec, which for a child started by a large benchmark is that benchmark.
inline long peakRssKb()
{
    FILE *f = fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (fgets(line, sizeof line, f)) {
        if (sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    }
    fclose(f);
    return kb;
}

// CPU time (user + system) of every thread of this process so far, in milliseconds: less
// sensitive than wall time to other work on a shared machine.
inline double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

inline double timeMs(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return msSince(t);
}

// What a child process did: its standard output and when it began to arrive, how long it ran
// from just before it was started until it was reaped, its peak resident memory, and how it ended.
struct ChildRun {
    bool ok = false;
    int exitCode = -1;
    qint64 startNs = 0;
    // When the first byte of output arrived (0: none), on the clock of monotonicNs().
    qint64 firstOutputNs = 0;
    double wallMs = 0;
    long maxRssKb = 0;
    QByteArray out;

    // The value of a "key=value" line of the output, or fallback.
    double value(const char *key, double fallback = -1) const
    {
        const QByteArray prefix = QByteArray(key) + '=';
        for (const QByteArray &line : out.split('\n')) {
            if (line.startsWith(prefix))
                return line.mid(prefix.size()).trimmed().toDouble();
        }
        return fallback;
    }
};

// Runs program with args, extra "NAME=value" entries added to the environment, and waits for
// it. The peak memory comes from GNU time, which starts the program from its own small
// process: Linux carries the peak memory of the process that calls exec into the new program's
// rusage, so a program started straight from a large benchmark would report the benchmark's.
inline ChildRun runChild(const QString &program, const QStringList &args, const QStringList &extraEnv = {})
{
    ChildRun run;
    const QByteArray timeOut = QByteArray("/tmp/zolix-bench-time-") + QByteArray::number(qint64(getpid()));
    std::vector<QByteArray> store;
    const bool viaTime = access("/usr/bin/time", X_OK) == 0;
    if (viaTime) {
        store.push_back("/usr/bin/time");
        store.push_back("-f");
        store.push_back("%M");
        store.push_back("-o");
        store.push_back(timeOut);
    }
    store.push_back(program.toLocal8Bit());
    for (const QString &a : args)
        store.push_back(a.toLocal8Bit());
    const size_t argc = store.size();
    for (const QString &e : extraEnv)
        store.push_back(e.toLocal8Bit());
    std::vector<char *> argv, envp;
    for (size_t i = 0; i < argc; ++i)
        argv.push_back(store[i].data());
    argv.push_back(nullptr);
    for (char **e = environ; *e; ++e)
        envp.push_back(*e);
    for (size_t i = argc; i < store.size(); ++i)
        envp.push_back(store[i].data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);

    pid_t pid = 0;
    run.startNs = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        fprintf(stderr, "cannot start %s\n", argv[0]);
        return run;
    }
    char buf[4096];
    for (;;) {
        const ssize_t got = read(fds[0], buf, sizeof buf);
        if (got > 0) {
            if (run.out.isEmpty())
                run.firstOutputNs = monotonicNs();
            run.out.append(buf, got);
        } else if (got == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    run.wallMs = double(monotonicNs() - run.startNs) / 1e6;
    run.maxRssKb = usage.ru_maxrss;
    if (viaTime) {
        if (FILE *f = fopen(timeOut.constData(), "r")) {
            long kb = 0;
            // GNU time writes a "Command exited with non-zero status" line first when it did.
            char line[256];
            while (fgets(line, sizeof line, f)) {
                if (sscanf(line, "%ld", &kb) == 1)
                    run.maxRssKb = kb;
            }
            fclose(f);
        }
        unlink(timeOut.constData());
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.ok = run.exitCode == 0;
    return run;
}

// The line run-all.sh collects into its table:
// RESULT <target> | <figure> | <measured> | <limit> | met/MISSED
// A limit of 0 or less marks a figure that is reported without a target.
inline void printResult(const char *target, const char *figure, double measured, double limit)
{
    if (limit <= 0)
        printf("RESULT %s | %s | %.3f | - | -\n", target, figure, measured);
    else
        printf("RESULT %s | %s | %.3f | %.2f | %s\n", target, figure, measured, limit,
               measured <= limit ? "met" : "MISSED");
    fflush(stdout);
}

// Alternates the order of a set of steps from one round to the next (ABC, BCA, CAB, ...), so
// that no step always runs first on a colder cache or last on a busier machine.
inline std::vector<int> rotatedOrder(int steps, int round)
{
    std::vector<int> order;
    for (int i = 0; i < steps; ++i)
        order.push_back((i + round) % steps);
    return order;
}

} // namespace zolix::bench

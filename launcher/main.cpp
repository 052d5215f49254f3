// ZOLIX: starts ZOLIXShell with the same first argument, in the medium's folder, and waits.
// This is the program for Linux and other POSIX systems; Windows has WindowsLauncher.cpp.
//
// The medium's AutoRun.inf names this program. The shell is taken from the medium's runtime
// folder (runtime/ZOLIXShell, which brings its own Qt) or else from beside this program; it
// runs in the medium's folder (it finds the catalogue and the media there), learns that folder
// from ZOLIX_MEDIUM, and gets the first argument ("ita") for the language. When the shell
// cannot start, the user is told in a window, not only on standard error. Exit codes: the
// shell's own; 128 + signal when the shell was killed; 127 when the shell cannot be found or
// started.

#include "catalogue/MediumNames.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#else
#include <link.h>
#include <sys/auxv.h>
#endif

namespace {

constexpr int CannotStart = 127;

// Where this program lives and how it was started. Started through the dynamic loader
// ("ld-linux.so ZOLIX", as autorun.sh does on a medium whose files carry no execute bit),
// /proc/self/exe names the loader and argv[0] the program.
struct Self {
    std::string folder; // the folder of this program file; empty when unknown
    std::string loader; // the dynamic loader that runs the programs of this PC; may be empty
    bool viaLoader = false;
};

std::string folderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string realPath(const char *path)
{
    char resolved[PATH_MAX];
    return path && realpath(path, resolved) ? std::string(resolved) : std::string();
}

#if defined(__linux__)
std::string readLink(const char *path)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path, buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (size_t(length) < buffer.size()) {
            buffer.resize(size_t(length));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The loader the kernel started for this program: the loaded object at the AT_BASE address.
int findLoader(struct dl_phdr_info *info, size_t, void *data)
{
    auto *wanted = static_cast<std::pair<ElfW(Addr), std::string> *>(data);
    if (info->dlpi_addr == wanted->first && info->dlpi_name && *info->dlpi_name) {
        wanted->second = info->dlpi_name;
        return 1;
    }
    return 0;
}
#endif

Self findSelf(const char *argv0)
{
    Self self;
#ifdef __APPLE__
    (void)argv0;
    uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string raw(size, '\0');
    if (_NSGetExecutablePath(raw.data(), &size) == 0)
        self.folder = folderOf(realPath(raw.c_str()));
#else
    const std::string exe = readLink("/proc/self/exe");
    const ElfW(Addr) base = ElfW(Addr)(getauxval(AT_BASE));
    const std::string program = realPath(argv0);
    if (base == 0 && !program.empty() && program != exe) {
        // Nothing was loaded before this program: the loader itself was started with it.
        self.viaLoader = true;
        self.loader = exe;
        self.folder = folderOf(program);
    } else {
        self.folder = folderOf(exe);
        std::pair<ElfW(Addr), std::string> wanted{base, {}};
        if (base != 0)
            dl_iterate_phdr(findLoader, &wanted);
        self.loader = wanted.second;
    }
#endif
    return self;
}

bool isFile(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string join(const std::string &folder, const char *name)
{
    return (folder == "/" ? std::string() : folder) + "/" + name;
}

// Texts for the user, in the language word's language. The launcher has no Qt, so no
// translator: the two languages of the medium are kept here.
struct Texts {
    const char *cannotFind;
    const char *cannotStart;
    const char *failed;
    const char *ended;
};

constexpr Texts English{
    "The menu program %s cannot be found. The medium is incomplete.",
    "The menu program %s cannot be started: %s",
    "The menu could not start on this PC.\n\n%s",
    "The menu ended unexpectedly (signal %d).\n\n%s",
};
constexpr Texts Italian{
    "Impossibile trovare il programma del menu %s. Il supporto \xc3\xa8 incompleto.",
    "Impossibile avviare il programma del menu %s: %s",
    "Il menu non pu\xc3\xb2 avviarsi su questo PC.\n\n%s",
    "Il menu si \xc3\xa8 chiuso inaspettatamente (segnale %d).\n\n%s",
};

template<typename... Args> std::string format(const char *pattern, Args... args)
{
    const int length = std::snprintf(nullptr, 0, pattern, args...);
    if (length <= 0)
        return pattern;
    std::string out(size_t(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), pattern, args...);
    out.resize(size_t(length));
    return out;
}

// Runs one message program and says whether it showed the message: a missing program or one
// that cannot reach the display ends with another code.
bool showWith(const std::vector<std::string> &command, std::initializer_list<int> shownCodes)
{
    std::vector<char *> argv;
    for (const std::string &part : command)
        argv.push_back(const_cast<char *>(part.c_str()));
    argv.push_back(nullptr);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
            signal(signalNumber, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int devNull = open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            dup2(devNull, 0);
            dup2(devNull, 1);
        }
        execvp(argv[0], argv.data());
        _exit(CannotStart);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    if (!WIFEXITED(status))
        return false;
    for (int code : shownCodes) {
        if (WEXITSTATUS(status) == code)
            return true;
    }
    return false;
}

std::string withoutMarkup(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// Tells the user, who started the medium from a desktop and sees no terminal: in a window
// through what the desktop offers, else as a notification; standard error always.
void tellUser(const std::string &forLog, const std::string &forUser)
{
    std::fprintf(stderr, "ZOLIX: %s\n", forLog.c_str());
    std::fflush(stderr);
    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) {
        if (showWith({"zenity", "--error", "--title=ZOLIX", "--text=" + withoutMarkup(forUser)}, {0, 1}))
            return;
        if (showWith({"kdialog", "--title", "ZOLIX", "--error", forUser}, {0, 1, 2}))
            return;
        if (showWith({"xmessage", "-center", "-title", "ZOLIX", forUser}, {0}))
            return;
    }
    showWith({"notify-send", "--urgency=critical", "ZOLIX", forUser}, {0});
}

// The shell being waited for: a request to end the launcher (a closed terminal, Ctrl+C, a
// session that logs out) is passed on to it, so no menu is left running without its launcher.
volatile sig_atomic_t runningShell = 0;
volatile sig_atomic_t passedSignal = 0;

extern "C" void passOn(int signalNumber)
{
    if (runningShell > 0) {
        passedSignal = signalNumber;
        kill(pid_t(runningShell), signalNumber);
        return;
    }
    // No shell (yet, or any more): end as the signal asks.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

constexpr int PassedSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// What the shell wrote on standard error: passed through, and the end of it kept for the
// message when the shell could not start.
class ErrorTail
{
public:
    void add(const char *data, size_t size)
    {
        (void)!write(STDERR_FILENO, data, size);
        m_text.append(data, size);
        if (m_text.size() > Limit)
            m_text.erase(0, m_text.size() - Limit);
    }
    std::string text() const
    {
        const auto first = m_text.find_first_not_of(" \n");
        const auto last = m_text.find_last_not_of(" \n");
        return first == std::string::npos ? std::string() : m_text.substr(first, last - first + 1);
    }

private:
    static constexpr size_t Limit = 1500;
    std::string m_text;
};

// Where the shell is: in the medium's runtime folder (Qt and the rest beside it), else beside
// this program, using the PC's libraries. Empty, once the user is told, when it is not there.
std::string findShell(const std::string &folder, const Texts &texts)
{
    const std::string inRuntime = join(join(folder, ZOLIX_RUNTIME_FOLDER), ZOLIX_SHELL_NAME);
    if (isFile(inRuntime))
        return inRuntime;
    const std::string beside = join(folder, ZOLIX_SHELL_NAME);
    if (isFile(beside))
        return beside;
    // Named as it is missing: where a runtime folder is, the shell belongs in it.
    struct stat runtime {};
    const bool haveRuntime = stat(join(folder, ZOLIX_RUNTIME_FOLDER).c_str(), &runtime) == 0
        && S_ISDIR(runtime.st_mode);
    const std::string missing = haveRuntime ? inRuntime : beside;
    tellUser("cannot find the shell program " + missing, format(texts.cannotFind, missing.c_str()));
    return {};
}

// The shell learns where the medium is from here: its own folder may be a runtime folder, or a
// copy of it in a temporary folder (autorun.sh on a noexec medium sets ZOLIX_MEDIUM). Returns
// the medium's folder.
std::string setShellEnvironment(const std::string &selfFolder, const std::string &shellFolder)
{
    const char *given = std::getenv("ZOLIX_MEDIUM");
    const std::string medium = given && *given ? std::string(given) : selfFolder;
    setenv("ZOLIX_MEDIUM", medium.c_str(), 1);
    if (isFile(join(shellFolder, "qt.conf")))
        setenv("ZOLIX_RUNTIME", shellFolder.c_str(), 1);
    else
        unsetenv("ZOLIX_RUNTIME");
    return medium;
}

// The shell's command line. Only the first argument goes on: it is the language word of
// AutoRun.inf. A shell that may not be run as it is (no execute bit, a noexec mount) goes
// through the dynamic loader.
std::vector<std::string> shellCommand(const Self &self, const std::string &shell, int argc, char **argv)
{
    std::vector<std::string> command;
    if (!self.loader.empty() && (self.viaLoader || access(shell.c_str(), X_OK) != 0))
        command.push_back(self.loader);
    command.push_back(shell);
    if (argc > 1)
        command.emplace_back(argv[1]);
    return command;
}

// The handlers are in place before the shell exists, and the signals held back until the
// launcher knows the shell's id, so no request to end is lost or left unpassed. Returns the
// mask to restore.
sigset_t holdPassedSignals()
{
    sigset_t held, previous;
    sigemptyset(&held);
    for (int signalNumber : PassedSignals)
        sigaddset(&held, signalNumber);
    sigprocmask(SIG_BLOCK, &held, &previous);
    struct sigaction action {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : PassedSignals)
        sigaction(signalNumber, &action, nullptr);
    return previous;
}

// The pipe that carries the shell's standard error to the launcher; capture is false when
// none could be made (the shell then writes where the launcher does).
struct ErrorPipe {
    int ends[2] = {-1, -1};
    bool capture = false;
};

ErrorPipe openErrorPipe()
{
    ErrorPipe errors;
    errors.capture = pipe(errors.ends) == 0;
    if (errors.capture) {
        fcntl(errors.ends[0], F_SETFD, FD_CLOEXEC);
        fcntl(errors.ends[1], F_SETFD, FD_CLOEXEC);
    }
    return errors;
}

// In the child: restores the signals, sends standard error into the pipe, enters the medium's
// folder and becomes the shell. Never returns.
[[noreturn]] void becomeShell(const std::vector<char *> &childArgv, const std::string &shell, const std::string &medium,
                              const ErrorPipe &errors, const sigset_t &previous)
{
    for (int signalNumber : PassedSignals)
        signal(signalNumber, SIG_DFL);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (errors.capture)
        dup2(errors.ends[1], STDERR_FILENO);
    if (chdir(medium.c_str()) != 0) {
        std::fprintf(stderr, "ZOLIX: cannot enter the folder %s: %s\n", medium.c_str(), std::strerror(errno));
        _exit(CannotStart);
    }
    execv(childArgv[0], childArgv.data());
    std::fprintf(stderr, "ZOLIX: cannot start the shell program %s: %s\n", shell.c_str(), std::strerror(errno));
    _exit(CannotStart);
}

void readInto(ErrorTail &tail, int fd)
{
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        tail.add(buffer, size_t(got));
}

// Waits until the shell has ended, passing its standard error through. Programs the shell
// started may hold the pipe open far longer, so its end, not the pipe's, ends the wait.
// False when the shell was lost (waitpid failed).
bool waitForShell(pid_t child, ErrorPipe &errors, ErrorTail &tail, int *status)
{
    if (errors.capture) {
        close(errors.ends[1]);
        fcntl(errors.ends[0], F_SETFL, fcntl(errors.ends[0], F_GETFL) | O_NONBLOCK);
    }
    for (;;) {
        if (errors.capture) {
            struct pollfd ready {
                errors.ends[0], POLLIN, 0
            };
            poll(&ready, 1, 200);
            readInto(tail, errors.ends[0]);
        }
        const pid_t ended = waitpid(child, status, errors.capture ? WNOHANG : 0);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR) {
            std::fprintf(stderr, "ZOLIX: lost the shell program: %s\n", std::strerror(errno));
            return false;
        }
    }
    runningShell = 0;
    if (errors.capture) {
        readInto(tail, errors.ends[0]);
        close(errors.ends[0]);
    }
    return true;
}

// The launcher's exit code for the way the shell ended, telling the user what is news to them.
int exitCodeFor(int status, const ErrorTail &tail, const std::string &shell, const Texts &texts)
{
    if (WIFEXITED(status)) {
        // 127: the loader found no library, or the program could not be run at all.
        if (WEXITSTATUS(status) == CannotStart) {
            const std::string cause = tail.text().empty() ? shell : tail.text();
            tellUser("the shell program could not start", format(texts.failed, cause.c_str()));
        }
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        // Ended by a request passed on from here: the user wanted it. Any other signal (no
        // display, a crash) is news to the user.
        if (WTERMSIG(status) != passedSignal) {
            tellUser(format("the shell program ended by signal %d", WTERMSIG(status)),
                     format(texts.ended, WTERMSIG(status), tail.text().c_str()));
        }
        return 128 + WTERMSIG(status);
    }
    return CannotStart;
}

int run(int argc, char **argv)
{
    const bool italian = argc > 1 && strcasecmp(argv[1], "ita") == 0;
    const Texts &texts = italian ? Italian : English;
    const Self self = findSelf(argc > 0 ? argv[0] : nullptr);
    if (self.folder.empty()) {
        const std::string cause = std::strerror(errno);
        tellUser("cannot find the folder of this program: " + cause,
                 format(texts.cannotStart, ZOLIX_SHELL_NAME, cause.c_str()));
        return CannotStart;
    }
    const std::string shell = findShell(self.folder, texts);
    if (shell.empty())
        return CannotStart;
    const std::string medium = setShellEnvironment(self.folder, folderOf(shell));
    std::vector<std::string> command = shellCommand(self, shell, argc, argv);
    std::vector<char *> childArgv;
    for (std::string &word : command)
        childArgv.push_back(word.data());
    childArgv.push_back(nullptr);

    const sigset_t previous = holdPassedSignals();
    ErrorPipe errors = openErrorPipe();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        const std::string cause = std::strerror(errno);
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        tellUser("cannot start the shell program " + shell + ": " + cause,
                 format(texts.cannotStart, shell.c_str(), cause.c_str()));
        return CannotStart;
    }
    if (child == 0)
        becomeShell(childArgv, shell, medium, errors, previous);
    runningShell = sig_atomic_t(child);
    sigprocmask(SIG_SETMASK, &previous, nullptr);

    ErrorTail tail;
    int status = 0;
    if (!waitForShell(child, errors, tail, &status))
        return CannotStart;
    return exitCodeFor(status, tail, shell, texts);
}

constexpr int UsageError = 2;

const char HelpText[] =
    "Usage: ZOLIX [ita]\n"
    "Starts the menu of this medium, ZOLIXShell, from the medium's runtime folder or from beside this\n"
    "program, in the medium's folder, and waits for it. AutoRun.inf and autorun.sh start it.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Displays help on commandline options.\n"
    "  -v, --version  Displays version information.\n"
    "\n"
    "Arguments:\n"
    "  ita            Shows the menu in Italian (ITA works as well); passed on to the menu.\n"
    "\n"
    "Exit status: the menu's own; 128 + the signal when the menu was ended by a signal; 127 when\n"
    "the menu cannot be found or started; 2 for an unknown option.\n";

// Only the first argument goes on to the shell, and it is a word ("ita"): an option is for this
// program. Returns the exit code when the program ends here, or -1 when it starts the shell.
int answerOptions(int argc, char **argv)
{
    if (argc < 2 || argv[1][0] != '-' || argv[1][1] == '\0')
        return -1;
    const std::string option = argv[1];
    if (option == "-h" || option == "--help" || option == "-?" || option == "--help-all") {
        std::fputs(HelpText, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (option == "-v" || option == "--version") {
        std::fputs("ZOLIX " ZOLIX_PROGRAM_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "ZOLIX: Unknown option '%s'.\nUsage: ZOLIX [ita]\n", argv[1]);
    return UsageError;
}

} // namespace

int main(int argc, char **argv)
{
    if (const int answered = answerOptions(argc, argv); answered >= 0)
        return answered;
    return run(argc, argv);
}

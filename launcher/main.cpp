// ZOLIX: starts ZOLIXShell from its own folder with the same first argument and waits.
//
// The medium's AutoRun.inf names this program; the shell needs its own folder as working
// folder (it finds the catalogue and the media there) and its first argument ("ita") for
// the language. Exit codes: the shell's own; 128 + signal when the shell was killed; 127
// when the shell cannot be found or started.

#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __APPLE__
#include <mach-o/dyld.h>
#endif
#endif

namespace {

constexpr int CannotStart = 127;

#ifdef _WIN32

std::wstring ownFolder()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    const auto slash = buffer.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : buffer.substr(0, slash);
}

// Quotes one argument so that the C run-time of the started program reads it back as is.
std::wstring quoted(const std::wstring &arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring out = L"\"";
    for (auto it = arg.begin();; ++it) {
        size_t backslashes = 0;
        while (it != arg.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == arg.end()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"') {
            out.append(backslashes * 2 + 1, L'\\');
        } else {
            out.append(backslashes, L'\\');
        }
        out.push_back(*it);
    }
    out.push_back(L'"');
    return out;
}

void complain(const std::wstring &text)
{
    std::fwprintf(stderr, L"ZOLIX: %ls\n", text.c_str());
    MessageBoxW(nullptr, text.c_str(), L"ZOLIX", MB_OK | MB_ICONERROR);
}

int run()
{
    const std::wstring folder = ownFolder();
    const std::wstring shell = folder + L"\\ZOLIXShell.exe";
    const DWORD attributes = GetFileAttributesW(shell.c_str());
    if (folder.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        complain(L"Cannot find the shell program " + shell);
        return CannotStart;
    }

    std::wstring commandLine = quoted(shell);
    int argc = 0;
    LPWSTR *argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv && argc > 1)
        commandLine += L" " + quoted(argv[1]);
    if (argv)
        LocalFree(argv);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &process)) {
        const DWORD code = GetLastError();
        wchar_t *message = nullptr;
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&message), 0, nullptr);
        complain(L"Cannot start the shell program " + shell + L": " + (message ? message : L""));
        if (message)
            LocalFree(message);
        return CannotStart;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = CannotStart;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);
    return int(exitCode);
}

#else

// The folder of this very program file: not argv[0] (it may be a bare name found through
// PATH, or relative to another folder) and not the working folder.
std::string ownFolder()
{
    std::string path;
#ifdef __APPLE__
    uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string raw(size, '\0');
    if (_NSGetExecutablePath(raw.data(), &size) != 0)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(raw.c_str(), resolved))
        return {};
    path = resolved;
#else
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (size_t(length) < buffer.size()) {
            buffer.resize(size_t(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    path = buffer;
#endif
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The shell being waited for: a request to end the launcher (a closed terminal, Ctrl+C, a
// session that logs out) is passed on to it, so no menu is left running without its launcher.
volatile sig_atomic_t runningShell = 0;

extern "C" void passOn(int signalNumber)
{
    if (runningShell > 0)
        kill(pid_t(runningShell), signalNumber);
}

void passSignalsOn()
{
    struct sigaction action {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaction(signalNumber, &action, nullptr);
}

int run(int argc, char **argv)
{
    const std::string folder = ownFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "ZOLIX: cannot find the folder of this program: %s\n", std::strerror(errno));
        return CannotStart;
    }
    const std::string shell = (folder == "/" ? std::string() : folder) + "/ZOLIXShell";
    struct stat info {};
    if (stat(shell.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "ZOLIX: cannot find the shell program %s\n", shell.c_str());
        return CannotStart;
    }

    // Only the first argument goes on: it is the language word of AutoRun.inf.
    std::string first = argc > 1 ? argv[1] : std::string();
    char *childArgv[3] = {const_cast<char *>(shell.c_str()), argc > 1 ? first.data() : nullptr, nullptr};

    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "ZOLIX: cannot start the shell program %s: %s\n", shell.c_str(), std::strerror(errno));
        return CannotStart;
    }
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) {
            std::fprintf(stderr, "ZOLIX: cannot enter the folder %s: %s\n", folder.c_str(), std::strerror(errno));
            _exit(CannotStart);
        }
        execv(shell.c_str(), childArgv);
        std::fprintf(stderr, "ZOLIX: cannot start the shell program %s: %s\n", shell.c_str(), std::strerror(errno));
        _exit(CannotStart);
    }

    runningShell = sig_atomic_t(child);
    passSignalsOn();

    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "ZOLIX: lost the shell program: %s\n", std::strerror(errno));
            return CannotStart;
        }
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return CannotStart;
}

#endif

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    return run();
#else
    return run(argc, argv);
#endif
}

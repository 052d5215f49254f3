// ZOLIX.exe: the program AutoRun.inf's open= line starts on Windows. It starts ZOLIXShell.exe
// from its own folder with the same arguments, in the medium's folder, and ends with its code.
//
// Plain Win32 (kernel32, user32 and the C run-time): it must start at once from a slow disc
// and need nothing that could be missing. The shell learns the medium's folder from
// ZOLIX_MEDIUM. When the shell cannot start, a message box says what is missing: the shell
// itself, or the first library it needs that is neither beside it nor in the system folder.
// Exit codes: the shell's own; 127 when the shell cannot be found or started.
// ZOLIX_LAUNCHER_NO_BOX=1 sends the message to standard error only (for unattended runs).

#include "catalogue/MediumNames.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int CannotStart = 127;

// The texts the user may see, in the language word's language: no translator here.
struct Texts {
    const wchar_t *cannotFind;  // %1: the shell's path
    const wchar_t *cannotStart; // %1: the shell's path, %2: the system's reason
    const wchar_t *missing;     // %1: the shell's path, %2: the missing library, %3: who needs it
};

constexpr Texts English{
    L"The menu program %1 cannot be found. The medium is incomplete.",
    L"The menu program %1 cannot be started: %2",
    L"The menu program %1 cannot start: the library %2, which %3 needs, is missing. The medium is incomplete.",
};
constexpr Texts Italian{
    L"Impossibile trovare il programma del menu %1. Il supporto \u00e8 incompleto.",
    L"Impossibile avviare il programma del menu %1: %2",
    L"Il programma del menu %1 non pu\u00f2 avviarsi: manca la libreria %2, che serve a %3. Il supporto "
    L"\u00e8 incompleto.",
};

std::wstring fill(const wchar_t *pattern, const std::vector<std::wstring> &args)
{
    std::wstring out;
    for (const wchar_t *p = pattern; *p; ++p) {
        if (p[0] == L'%' && p[1] >= L'1' && p[1] <= L'9' && size_t(p[1] - L'1') < args.size()) {
            out += args[size_t(p[1] - L'1')];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void tellUser(const std::wstring &text)
{
    // Standard error in UTF-8, so that a log or a test reads the same text as the box.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), utf8.data(), size, nullptr, nullptr);
    std::fprintf(stderr, "ZOLIX: %s\n", utf8.c_str());
    std::fflush(stderr);
    wchar_t quiet[8] = {};
    if (GetEnvironmentVariableW(L"ZOLIX_LAUNCHER_NO_BOX", quiet, 8) > 0 && quiet[0] == L'1')
        return;
    MessageBoxW(nullptr, text.c_str(), L"ZOLIX", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

std::wstring ownPath()
{
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring folderOf(const std::wstring &path)
{
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool isFile(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The arguments as typed after the program's name, untouched: the shell's C run-time splits
// them exactly as this program's would. The program name ends at its closing quote, or at the
// first blank when it is not quoted (the rule the C run-time applies to it).
std::wstring argumentsAfterProgram(const wchar_t *line)
{
    const wchar_t *p = line;
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"')
            ++p;
        if (*p)
            ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t')
            ++p;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

bool firstArgumentIsIta(const std::wstring &arguments)
{
    std::wstring first = arguments.substr(0, arguments.find_first_of(L" \t"));
    if (first.size() >= 2 && first.front() == L'"' && first.back() == L'"')
        first = first.substr(1, first.size() - 2);
    return _wcsicmp(first.c_str(), L"ita") == 0;
}

std::wstring systemMessage(DWORD code)
{
    wchar_t *message = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<LPWSTR>(&message), 0, nullptr);
    std::wstring text = message ? message : L"";
    if (message)
        LocalFree(message);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        text = L"error " + std::to_wstring(code);
    return text;
}

std::wstring statusText(DWORD status)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"status 0x%08lX", static_cast<unsigned long>(status));
    return text;
}

// --- which library is missing --------------------------------------------------------------------

std::vector<unsigned char> readFile(const std::wstring &path)
{
    std::vector<unsigned char> data;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return data;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (LONGLONG(1) << 31)) {
        data.resize(size_t(size.QuadPart));
        DWORD got = 0;
        if (!ReadFile(file, data.data(), DWORD(data.size()), &got, nullptr) || got != data.size())
            data.clear();
    }
    CloseHandle(file);
    return data;
}

// The names of the libraries a PE file imports at load time; empty when it is no PE file.
std::vector<std::string> importsOf(const std::wstring &path)
{
    std::vector<std::string> names;
    const std::vector<unsigned char> data = readFile(path);
    const auto fits = [&](size_t offset, size_t size) { return offset <= data.size() && size <= data.size() - offset; };
    IMAGE_DOS_HEADER dos{};
    if (!fits(0, sizeof dos))
        return names;
    std::memcpy(&dos, data.data(), sizeof dos);
    const size_t nt = size_t(dos.e_lfanew);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || !fits(nt, 4 + sizeof(IMAGE_FILE_HEADER) + 2))
        return names;
    IMAGE_FILE_HEADER header{};
    std::memcpy(&header, data.data() + nt + 4, sizeof header);
    const size_t optional = nt + 4 + sizeof header;
    WORD magic = 0;
    std::memcpy(&magic, data.data() + optional, 2);
    IMAGE_DATA_DIRECTORY imports{};
    if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC && fits(optional, sizeof(IMAGE_OPTIONAL_HEADER64))) {
        IMAGE_OPTIONAL_HEADER64 h{};
        std::memcpy(&h, data.data() + optional, sizeof h);
        if (h.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_IMPORT)
            imports = h.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    } else if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC && fits(optional, sizeof(IMAGE_OPTIONAL_HEADER32))) {
        IMAGE_OPTIONAL_HEADER32 h{};
        std::memcpy(&h, data.data() + optional, sizeof h);
        if (h.NumberOfRvaAndSizes > IMAGE_DIRECTORY_ENTRY_IMPORT)
            imports = h.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    }
    if (imports.VirtualAddress == 0)
        return names;

    std::vector<IMAGE_SECTION_HEADER> sections(header.NumberOfSections);
    const size_t sectionTable = optional + header.SizeOfOptionalHeader;
    if (!fits(sectionTable, sections.size() * sizeof(IMAGE_SECTION_HEADER)))
        return names;
    std::memcpy(sections.data(), data.data() + sectionTable, sections.size() * sizeof(IMAGE_SECTION_HEADER));
    const auto offsetOf = [&](DWORD rva) -> size_t {
        for (const IMAGE_SECTION_HEADER &s : sections) {
            const DWORD extent = s.Misc.VirtualSize ? s.Misc.VirtualSize : s.SizeOfRawData;
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + extent)
                return size_t(rva - s.VirtualAddress) + s.PointerToRawData;
        }
        return size_t(-1);
    };

    for (size_t at = offsetOf(imports.VirtualAddress); fits(at, sizeof(IMAGE_IMPORT_DESCRIPTOR));
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR entry{};
        std::memcpy(&entry, data.data() + at, sizeof entry);
        if (entry.Name == 0)
            break;
        const size_t name = offsetOf(entry.Name);
        if (!fits(name, 1))
            break;
        const auto *begin = reinterpret_cast<const char *>(data.data() + name);
        names.emplace_back(begin, strnlen(begin, data.size() - name));
    }
    return names;
}

std::wstring widen(const std::string &text)
{
    return std::wstring(text.begin(), text.end()); // library names are ASCII
}

struct Missing {
    std::wstring library;
    std::wstring neededBy;
};

// The first library in the load-time closure of program that is neither beside it nor in the
// system folder. Windows' own API sets (api-ms-..., ext-ms-...) are resolved by the system.
bool findMissing(const std::wstring &folder, const std::wstring &program, Missing &missing)
{
    wchar_t systemFolder[MAX_PATH] = {};
    GetSystemDirectoryW(systemFolder, MAX_PATH);
    std::set<std::wstring> seen;
    std::vector<std::wstring> pending{program};
    while (!pending.empty()) {
        const std::wstring file = pending.back();
        pending.pop_back();
        for (const std::string &import : importsOf(folder + L"\\" + file)) {
            std::wstring name = widen(import);
            std::wstring lower = name;
            for (wchar_t &c : lower)
                c = wchar_t(towlower(c));
            if (lower.rfind(L"api-ms-", 0) == 0 || lower.rfind(L"ext-ms-", 0) == 0 || !seen.insert(lower).second)
                continue;
            if (isFile(folder + L"\\" + name)) {
                pending.push_back(name);
                continue;
            }
            if (isFile(std::wstring(systemFolder) + L"\\" + name))
                continue;
            missing = {name, file};
            return true;
        }
    }
    return false;
}

bool isLoaderFailure(DWORD code)
{
    return code == DWORD(0xC0000135)  // STATUS_DLL_NOT_FOUND
        || code == DWORD(0xC0000139)  // STATUS_ENTRYPOINT_NOT_FOUND
        || code == DWORD(0xC000007B); // STATUS_INVALID_IMAGE_FORMAT
}

int run()
{
    const std::wstring arguments = argumentsAfterProgram(GetCommandLineW());
    const Texts &texts = firstArgumentIsIta(arguments) ? Italian : English;
    const std::wstring folder = folderOf(ownPath());
    const std::wstring shellName = L"" ZOLIX_SHELL_NAME L".exe";
    const std::wstring shell = folder + L"\\" + shellName;
    if (folder.empty() || !isFile(shell)) {
        tellUser(fill(texts.cannotFind, {shell}));
        return CannotStart;
    }

    // The medium's folder is this program's, unless a starter has already named one.
    wchar_t named[4] = {};
    if (GetEnvironmentVariableW(L"ZOLIX_MEDIUM", named, 4) == 0)
        SetEnvironmentVariableW(L"ZOLIX_MEDIUM", folder.c_str());
    wchar_t medium[32768] = {};
    GetEnvironmentVariableW(L"ZOLIX_MEDIUM", medium, 32768);
    // A runtime folder is a Linux medium's matter; the Windows shell finds its plugins beside it.
    SetEnvironmentVariableW(L"ZOLIX_RUNTIME", nullptr);

    // The loader's own box about a missing library names no medium; ours does, so the shell
    // inherits this mode and a missing library comes back here as an exit code.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    std::wstring commandLine = L"\"" + shell + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(shell.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, medium, &startup,
                        &process)) {
        const DWORD code = GetLastError();
        Missing missing;
        if (findMissing(folder, shellName, missing))
            tellUser(fill(texts.missing, {shell, missing.library, missing.neededBy}));
        else
            tellUser(fill(texts.cannotStart, {shell, systemMessage(code)}));
        return CannotStart;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = CannotStart;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);

    if (isLoaderFailure(exitCode)) {
        Missing missing;
        if (findMissing(folder, shellName, missing))
            tellUser(fill(texts.missing, {shell, missing.library, missing.neededBy}));
        else
            tellUser(fill(texts.cannotStart, {shell, statusText(exitCode)}));
        return CannotStart;
    }
    return int(exitCode);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    return run();
}

/* A stand-in for ZOLIXShell.exe: writes what it was started with to the file that
   ZOLIX_TEST_REPORT names (UTF-8, one "key=value" line each) and ends with ZOLIX_TEST_EXIT. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#ifdef ZOLIX_NEEDS_LIBRARY
__declspec(dllimport) int zolixNeeded(void);
#endif

static void line(FILE *f, const char *key, const wchar_t *value)
{
    char utf8[4096];
    WideCharToMultiByte(CP_UTF8, 0, value ? value : L"(none)", -1, utf8, sizeof utf8, NULL, NULL);
    fprintf(f, "%s=%s\n", key, utf8);
}

int wmain(int argc, wchar_t **argv)
{
#ifdef ZOLIX_NEEDS_LIBRARY
    if (zolixNeeded() != 1)
        return 3;
#endif
    const wchar_t *report = _wgetenv(L"ZOLIX_TEST_REPORT");
    if (report) {
        FILE *f = _wfopen(report, L"wb");
        if (!f)
            return 2;
        fprintf(f, "argc=%d\n", argc);
        for (int i = 1; i < argc; ++i) {
            char key[16];
            snprintf(key, sizeof key, "arg%d", i);
            line(f, key, argv[i]);
        }
        wchar_t cwd[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, cwd);
        line(f, "cwd", cwd);
        line(f, "medium", _wgetenv(L"ZOLIX_MEDIUM"));
        line(f, "runtime", _wgetenv(L"ZOLIX_RUNTIME"));
        fclose(f);
    }
    const wchar_t *code = _wgetenv(L"ZOLIX_TEST_EXIT");
    return code ? _wtoi(code) : 0;
}

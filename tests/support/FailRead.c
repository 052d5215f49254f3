/* Loaded with LD_PRELOAD into a program under test: reads of the file named by
 * ZOLIX_FAIL_READ_PATH give its bytes up to the offset ZOLIX_FAIL_READ_AT, then fail with EIO,
 * as a scratched disc or a failing stick does. Every other read is the C library's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int watched(int fd)
{
    const char *path = getenv("ZOLIX_FAIL_READ_PATH");
    if (!path)
        return 0;
    char link[64];
    char target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return 0;
    target[length] = '\0';
    return strcmp(target, path) == 0;
}

ssize_t read(int fd, void *buffer, size_t count)
{
    static ssize_t (*real)(int, void *, size_t);
    if (!real)
        real = (ssize_t(*)(int, void *, size_t))dlsym(RTLD_NEXT, "read");
    const char *at = getenv("ZOLIX_FAIL_READ_AT");
    if (at && watched(fd)) {
        const off_t position = lseek(fd, 0, SEEK_CUR);
        const off_t failAt = (off_t)atoll(at);
        if (position >= failAt) {
            errno = EIO;
            return -1;
        }
        if (position + (off_t)count > failAt)
            count = (size_t)(failAt - position);
    }
    return real(fd, buffer, count);
}

/* bench/sound/present_times.c -- LD_PRELOAD shim for the switch measurement: appends the CLOCK_MONOTONIC
   time at which each present (bench/process/present_hooks.h) returned to $PRESENT_TIMES_FILE, one line
   each. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void Presented(const char* what)
{
    (void)what;
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("PRESENT_TIMES_FILE");
        fd = path != NULL ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (fd < 0)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[40];
    const int n = snprintf(line, sizeof line, "%lld.%09ld\n", (long long)ts.tv_sec, ts.tv_nsec);
    if (write(fd, line, (size_t)n) != n)
        fd = -1;
}

#include "../process/present_hooks.h"

// Reports every opening of the given files (inotify), one line each
// ("opened <file>"), for the whole-program test that a start which hands
// over never reads the lists. Prints "ready" once it watches; runs until it
// is ended.
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file>...\n", argv[0]);
        return 2;
    }
    const int watcher = inotify_init1(IN_CLOEXEC);
    if (watcher < 0) {
        std::perror("inotify_init1");
        return 1;
    }
    std::map<int, std::string> files;
    for (int i = 1; i < argc; ++i) {
        const int watch = inotify_add_watch(watcher, argv[i], IN_OPEN | IN_ACCESS);
        if (watch < 0) {
            std::perror(argv[i]);
            return 1;
        }
        files[watch] = argv[i];
    }
    std::printf("ready\n");
    std::fflush(stdout);

    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(watcher, buffer, sizeof buffer);
        if (length <= 0)
            return 1;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            std::printf("%s %s\n", (event->mask & IN_OPEN) != 0 ? "opened" : "read", files[event->wd].c_str());
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        std::fflush(stdout);
    }
}

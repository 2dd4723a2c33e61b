// quillory_feel_launch program [args...]: notes the moment just before it becomes `program`
// ("E <CLOCK_MONOTONIC ns>" in the file QUILLORY_FEEL_LOG names), so that the time to the
// window counts loading the program's libraries, which happens before any code of its own runs.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s program [args...]\n", argv[0]);
        return 2;
    }
    if (const char* path = std::getenv("QUILLORY_FEEL_LOG")) {
        const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        char line[64];
        const int length = std::snprintf(line, sizeof line, "E %lld\n",
                                         static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
        if (fd < 0 || write(fd, line, static_cast<size_t>(length)) != length) {
            std::perror(path);
            return 2;
        }
        close(fd);
    }
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}

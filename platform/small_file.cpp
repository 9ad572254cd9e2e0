// small_file.cpp -- reading a whole small file: regular files only, never waiting, bounded
#include "engine/small_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In the order of SmallFileStatus.
const char* const statusTexts[] = {"read", "cannot be opened", "not a regular file", "too large",
                                   "read error"};
static_assert(sizeof statusTexts / sizeof statusTexts[0] == SMALL_FILE_FAILED + 1);

// Reads until end of file or one byte past limit, whichever comes first.
int ReadUpTo(int fd, size_t limit, std::string& bytes)
{
    char chunk[1 << 14];
    while (bytes.size() <= limit) {
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SMALL_FILE_FAILED;
        if (got == 0)
            return SMALL_FILE_READ;
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return SMALL_FILE_TOO_LARGE;
}

int ReadOpenFile(int fd, size_t limit, std::string& bytes)
{
    struct stat info;
    if (fstat(fd, &info) != 0)
        return SMALL_FILE_FAILED;
    if (!S_ISREG(info.st_mode))
        return SMALL_FILE_NOT_REGULAR;
    if (static_cast<unsigned long long>(info.st_size) > limit)
        return SMALL_FILE_TOO_LARGE;
    return ReadUpTo(fd, limit, bytes);
}

}  // namespace

int ReadSmallFile(const char* path, size_t limit, std::string& bytes)
{
    bytes.clear();
    // Non-blocking, so a FIFO opens at once and is then refused as not regular.
    int fd = path ? open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (fd < 0)
        return SMALL_FILE_MISSING;
    int status = ReadOpenFile(fd, limit, bytes);
    close(fd);
    if (status != SMALL_FILE_READ)
        bytes.clear();
    return status;
}

const char* SmallFileStatusText(int status)
{
    return status >= 0 && status <= SMALL_FILE_FAILED ? statusTexts[status] : "";
}

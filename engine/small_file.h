// small_file.h -- whole small files: read bounded from regular files only, written with every error seen
#pragma once

#include <cstddef>
#include <string>

enum SmallFileStatus {
    SMALL_FILE_READ,
    SMALL_FILE_MISSING,       // cannot be opened
    SMALL_FILE_NOT_REGULAR,   // a folder, a FIFO, a device...
    SMALL_FILE_TOO_LARGE,     // more than the limit
    SMALL_FILE_FAILED,        // a read error
};

// Reads the whole file at path into bytes when it is a regular file (a symbolic link to
// one counts) of at most limit bytes. Opening never waits, even on a FIFO without a
// writer, and no more than limit + 1 bytes are ever read. bytes is empty on failure.
int ReadSmallFile(const char* path, size_t limit, std::string& bytes);
// A few words for a failure, for error messages: "not a regular file".
const char* SmallFileStatusText(int status);

// Writes every byte to fd, going on after interruptions. 0 when a write fails: a full
// disk, a file-size limit.
int WriteAllBytes(int fd, const char* bytes, size_t size);
// Creates or empties the file at path and writes bytes to it whole. 0 on any failure,
// the close included: a file on a full disk is not written.
int WriteSmallFile(const char* path, const std::string& bytes);

// SPDX-License-Identifier: MIT
// Whole files, read and written.
//
// Reading: a file is read whole up to a limit, checked on the open descriptor, so
// that what was checked is what is read: a folder is refused with a clear error, and
// a file that must be a regular one (settings, a PIN) is refused when it is a FIFO or
// a device, without waiting for a writer.
//
// Writing: files appear whole or not at all. Every file that a tool or the host API
// writes goes through here: the bytes go to a new file beside the target (in the
// same folder, so on the same file system), are synced to disk, and that file is
// renamed over the target. A failure at any step (a full disk, a file size limit, a
// write error) removes the new file and leaves the target as it was; a process
// killed while writing leaves the target intact and at most a hidden temporary file
// ".NAME.tmp-*" beside it.
//
// A symbolic link is followed: the file it points to is replaced and the link stays.
// A target that exists and is no regular file (a device such as /dev/stdout, a FIFO)
// cannot be replaced and is written in place; a folder is refused. A replaced file
// keeps its permission bits; a new one gets 0666 less the umask, as fopen gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class WholeFile {
public:
    WholeFile() = default;
    // A file neither committed nor discarded is discarded.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Starts the file that will replace `path`. False, with error() saying why, when
    // no file can be made there.
    bool open(const std::string& path);
    // Appends bytes. False on a write error; the file can then only be discarded.
    bool write(const void* data, size_t size);
    // Syncs the file and renames it over the target. False when that fails (or an
    // earlier write did): the target is as it was and the new file is gone.
    bool commit();
    // Removes the new file; the target stays as it was.
    void discard();

    // Why the last step failed, e.g. "No space left on device".
    const std::string& error() const { return error_; }
    // The new file's path while it is open (empty when writing in place): what to
    // remove if the process must end before commit or discard (a signal handler).
    const std::string& temporaryPath() const { return temporary_; }

private:
    bool fail(int code);

    int fd_ = -1;
    std::string target_;     // the file to replace, links followed
    std::string temporary_;  // empty: writing in place
    std::string error_;
    bool failed_ = false;
};

enum class FileKinds {
    RegularOnly,    // a regular file alone (settings, PIN files)
    AnyButFolders,  // also FIFOs, pipes and devices (data a user names)
};

enum class FileRead { Read, Missing, Failed };

// The whole file at `path` in `out` (replaced), at most maxBytes: beyond that, or for
// a file of a kind not taken, Failed with `error` saying why ("Is a directory", "not a
// regular file", "larger than 67108864 bytes", ...). Missing when there is no file at
// path (nor a folder on its way). `out` keeps its capacity: a caller that reserves
// maxBytes + 1 gets no copy of the bytes left behind in freed memory.
FileRead readWholeFile(const std::string& path, size_t maxBytes, FileKinds kinds, std::string& out, std::string& error);

// The whole of standard input, at most maxBytes; false with `error` beyond it or on a
// read error.
bool readStandardInput(size_t maxBytes, std::string& out, std::string& error);

// `bytes` as the whole file `path`, by a WholeFile. On failure, when error is given,
// it says why.
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);

}  // namespace platform

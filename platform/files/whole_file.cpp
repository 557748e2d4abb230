// SPDX-License-Identifier: MIT
#include "platform/files/whole_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace platform {
namespace {

constexpr int MAX_LINKS = 40;  // as the kernel's own limit, then ELOOP
constexpr int MAX_NAME_ATTEMPTS = 100;

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with its symbolic links followed: the path itself once it names no link
// (a missing file included). False, with errno's code, for a link that cannot be read
// or a chain of links that does not end.
bool followLinks(std::string path, std::string& out, int& code) {
    for (int i = 0; i < MAX_LINKS; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            out = path;
            return true;
        }
        char link[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), link, sizeof link);
        if (n < 0 || size_t(n) >= sizeof link) {
            code = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string to(link, size_t(n));
        path = to[0] == '/' ? to : folderOf(path) + "/" + to;
    }
    code = ELOOP;
    return false;
}

std::string errorText(int code) { return std::error_code(code, std::generic_category()).message(); }

// Reads fd to its end into out, at most maxBytes.
bool readDescriptor(int fd, size_t maxBytes, std::string& out, std::string& error) {
    constexpr size_t CHUNK = 65536;
    out.clear();
    for (;;) {
        const size_t room = std::min(CHUNK, maxBytes + 1 - out.size());
        const size_t had = out.size();
        out.resize(had + room);
        const ssize_t n = ::read(fd, &out[had], room);
        if (n < 0 && errno == EINTR) {
            out.resize(had);
            continue;
        }
        if (n < 0) {
            error = errorText(errno);
            out.resize(had);
            return false;
        }
        out.resize(had + size_t(n));
        if (n == 0) return true;
        if (out.size() > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
}

}  // namespace

FileRead readWholeFile(const std::string& path, size_t maxBytes, FileKinds kinds, std::string& out, std::string& error) {
    // A FIFO opened for reading waits for a writer unless told not to: a settings file
    // or a PIN must not hang the caller, so those are opened without waiting.
    const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int code = errno;
        error = errorText(code);
        return code == ENOENT ? FileRead::Missing : FileRead::Failed;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) error = errorText(errno);
    else if (S_ISDIR(st.st_mode)) error = errorText(EISDIR), ok = false;
    else if (kinds == FileKinds::RegularOnly && !S_ISREG(st.st_mode)) error = "not a regular file", ok = false;
    if (ok && (flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    ok = ok && readDescriptor(fd, maxBytes, out, error);
    ::close(fd);
    return ok ? FileRead::Read : FileRead::Failed;
}

bool readStandardInput(size_t maxBytes, std::string& out, std::string& error) {
    return readDescriptor(STDIN_FILENO, maxBytes, out, error);
}

WholeFile::~WholeFile() { discard(); }

bool WholeFile::fail(int code) {
    error_ = errorText(code);
    return false;
}

bool WholeFile::open(const std::string& path) {
    discard();
    error_.clear();
    failed_ = false;
    int code = 0;
    if (!followLinks(path, target_, code)) return fail(code);
    struct stat st;
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) return fail(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        return fd_ >= 0 || fail(errno);
    }
    // Unique among the processes and threads that write beside the same target.
    static std::atomic<unsigned> serial{0};
    const std::string stem = folderOf(target_) + "/." + nameOf(target_) + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < MAX_NAME_ATTEMPTS && fd_ < 0; ++attempt) {
        const std::string candidate = stem + std::to_string(serial++);
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ >= 0) temporary_ = candidate;
        else if (errno != EEXIST) return fail(errno);
    }
    if (fd_ < 0) return fail(EEXIST);
    if (exists && ::fchmod(fd_, st.st_mode & 07777) != 0) {
        code = errno;
        discard();
        return fail(code);
    }
    return true;
}

bool WholeFile::write(const void* data, size_t size) {
    if (fd_ < 0) return fail(EBADF);
    if (failed_) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return fail(n < 0 ? errno : EIO);
        }
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool WholeFile::commit() {
    if (fd_ < 0) return fail(EBADF);
    if (failed_) {
        discard();
        return false;
    }
    if (temporary_.empty()) {  // in place: nothing to sync or rename
        const int closed = ::close(fd_);
        fd_ = -1;
        return closed == 0 || fail(errno);
    }
    if (::fsync(fd_) != 0) {
        const int code = errno;
        discard();
        return fail(code);
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int code = errno;
        discard();
        return fail(code);
    }
    temporary_.clear();
    // The rename itself reaches the disk with the folder.
    const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void WholeFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    WholeFile file;
    const bool ok = file.open(path) && file.write(bytes.data(), bytes.size()) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

}  // namespace platform

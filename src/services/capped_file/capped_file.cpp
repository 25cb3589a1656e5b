// The capped, private append file; see capped_file.h. POSIX file calls, so the mode is set at
// creation (no window in which the file is readable by others).
#include "services/capped_file/capped_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace capped_file {

CappedFile::CappedFile(std::filesystem::path path, std::uintmax_t cap)
    : path_(std::move(path)), cap_(cap) {}

CappedFile::~CappedFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool CappedFile::openFile() {
    namespace fs = std::filesystem;
    const fs::path folder = path_.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (!ec) fs::permissions(folder, fs::perms::owner_all, ec);
    } else if (!folder.empty() &&
               (fs::status(folder, ec).permissions() &
                (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
        fs::permissions(folder, fs::perms::group_all | fs::perms::others_all,
                        fs::perm_options::remove, ec);
    }
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW;
    fd_ = ::open(path_.c_str(), kFlags, 0600);
    if (fd_ < 0 && errno == ELOOP) {
        // A link where the file should be: never written through. It is moved aside and a
        // file of our own begins in its place.
        fs::rename(path_, fs::path(path_.string() + ".link"), ec);
        if (!ec) fd_ = ::open(path_.c_str(), kFlags | O_EXCL, 0600);
    }
    if (fd_ < 0) return false;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    if ((info.st_mode & 077) != 0) ::fchmod(fd_, 0600);  // found open to others
    size_ = static_cast<std::uintmax_t>(info.st_size);
    return true;
}

bool CappedFile::append(std::string_view line) {
    if (fd_ < 0 && !openFile()) return false;
    if (size_ > 0 && size_ + line.size() + 1 > cap_) {
        ::close(fd_);
        fd_ = -1;
        std::error_code ec;
        std::filesystem::rename(path_, std::filesystem::path(path_.string() + ".1"), ec);
        if (ec || !openFile()) return false;
    }
    std::string whole(line);
    whole += '\n';
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(fd_, whole.data() + done, whole.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    size_ += whole.size();
    return true;
}

}  // namespace capped_file

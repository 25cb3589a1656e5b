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
    const std::filesystem::path folder = path_.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!ec) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    }
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? static_cast<std::uintmax_t>(info.st_size) : 0;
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

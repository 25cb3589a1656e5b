// An append-only text file of bounded size, private to the user: the local event logs of the
// analytics services. Lines are appended whole; a line that would take the file past its cap
// first moves it to "<name>.1" (replacing the older one), so at most twice the cap is kept on
// disk. The file is made 0600 and a missing folder 0700, since what it holds is about the
// player; a file or folder found open to others is made private. A link found at the file's
// name is never written through: it is moved aside to "<name>.link" and a new file begins. A
// file that cannot be written is reported by append() returning false; the caller logs that
// once and goes on without it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace capped_file {

class CappedFile {
  public:
    static constexpr std::uintmax_t kDefaultCap = 1024 * 1024;

    explicit CappedFile(std::filesystem::path path, std::uintmax_t cap = kDefaultCap);
    ~CappedFile();
    CappedFile(const CappedFile&) = delete;
    CappedFile& operator=(const CappedFile&) = delete;

    // Appends `line` and a newline; false when it could not be written.
    bool append(std::string_view line);
    const std::filesystem::path& path() const { return path_; }

  private:
    bool openFile();

    std::filesystem::path path_;
    std::uintmax_t cap_;
    int fd_ = -1;
    std::uintmax_t size_ = 0;
};

}  // namespace capped_file

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace follow_test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempTree {
  public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path operator/(std::string_view relative) const { return root_ / relative; }

    // Writes a file, making its folders first.
    std::filesystem::path file(std::string_view relative, std::string_view text = "") const;
    std::filesystem::path folder(std::string_view relative) const;

  private:
    std::filesystem::path root_;
};

std::string read_file(const std::filesystem::path& path);

}  // namespace follow_test

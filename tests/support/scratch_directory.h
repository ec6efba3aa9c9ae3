#pragma once

#include <filesystem>
#include <string>

namespace plexum::test {

/// A new, empty directory that is the working directory for as long as this object lives.
class scratch_directory {
public:
    scratch_directory();
    scratch_directory(const scratch_directory&) = delete;
    ~scratch_directory();

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

void write_file(const std::string& name, const std::string& text);
/// Empty if there is no such file.
std::string read_file(const std::string& name);

}  // namespace plexum::test

#pragma once

#include <fstream>
#include <string>

namespace plexum::cli {

/// A file that is created or truncated, and whose failures are not lost: opening and closing it
/// throw std::runtime_error with its name.
class output_file {
public:
    explicit output_file(std::string name);

    std::ofstream& stream() { return stream_; }
    void close();

private:
    std::string name_;
    std::ofstream stream_;
};

/// Throws as output_file would if the file plainly cannot be written, but opens nothing.
void require_writable(const std::string& name);

}  // namespace plexum::cli

#pragma once

#include <fstream>
#include <string>

namespace plexum::cli {

/// A file that is created or truncated, and whose failures are not lost: opening and closing it
/// throw std::runtime_error with its name.
class output_file {
public:
    enum class older_file {
        truncate,
        /// Write beside it and replace it on closing, so that a full disk does not destroy it.
        /// A link, a device or a file in a read-only directory is truncated all the same.
        keep_until_closed,
    };

    explicit output_file(std::string name, older_file policy = older_file::truncate);
    output_file(const output_file&) = delete;
    ~output_file();

    std::ofstream& stream() { return stream_; }
    void close();

private:
    std::string name_;
    std::string draft_name_;  ///< what is being written, unless that is the file itself
    std::ofstream stream_;
};

}  // namespace plexum::cli

/*
 * Reports files that cannot be created or written as exceptions, either while a file is in use or
 * beforehand without touching it.
 */
#include "plexum/cli/output_file.h"

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace plexum::cli {
namespace {

namespace fs = std::filesystem;

std::runtime_error cannot_create(const std::string& name) {
    return std::runtime_error("Could not create the file " + name);
}

bool is_writable(fs::path file) {
    if (access(file.c_str(), W_OK) == 0) return !fs::is_directory(file);
    // Only a missing file can still be created; any other error is final.
    if (errno != ENOENT || file.empty()) return false;
    while (fs::is_symlink(file)) file = file.parent_path() / fs::read_symlink(file);
    // Creating a file takes write access to its directory: "out/a.map" becomes "out/." and "a.map"
    // becomes ".".
    return access(file.replace_filename(".").c_str(), W_OK) == 0;
}

}  // namespace

output_file::output_file(std::string name) : name_(std::move(name)), stream_(name_) {
    if (!stream_) throw cannot_create(name_);
}

void output_file::close() {
    // Closing writes out what is still buffered, so a full disk may show only here.
    stream_.close();
    if (!stream_) throw std::runtime_error("Could not write the file " + name_);
}

void require_writable(const std::string& name) {
    if (!is_writable(name)) throw cannot_create(name);
}

}  // namespace plexum::cli

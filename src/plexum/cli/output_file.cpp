#include "plexum/cli/output_file.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace plexum::cli {
namespace {

/// Creates an empty file that can take the place of `name` unnoticed, and returns its name; or
/// returns an empty name.
std::string create_draft(const std::string& name) {
    struct stat older {};
    const bool exists = lstat(name.c_str(), &older) == 0;
    const bool plain = S_ISREG(older.st_mode) && older.st_nlink == 1 && older.st_uid == geteuid();
    if (exists && !(plain && access(name.c_str(), W_OK) == 0)) return {};

    std::string draft = name + ".draft" + std::to_string(getpid());
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (descriptor < 0) return {};
    if (exists) fchmod(descriptor, older.st_mode);
    close(descriptor);
    return draft;
}

}  // namespace

output_file::output_file(std::string name, older_file policy) : name_(std::move(name)) {
    if (policy == older_file::keep_until_closed) draft_name_ = create_draft(name_);
    stream_.open(draft_name_.empty() ? name_ : draft_name_);
    if (!stream_) throw std::runtime_error("Could not create the file " + name_);
}

output_file::~output_file() {
    if (!draft_name_.empty()) std::remove(draft_name_.c_str());
}

void output_file::close() {
    stream_.close();
    if (!stream_ ||
        (!draft_name_.empty() && std::rename(draft_name_.c_str(), name_.c_str()) != 0)) {
        throw std::runtime_error("Could not write the file " + name_);
    }
    draft_name_.clear();
}

}  // namespace plexum::cli

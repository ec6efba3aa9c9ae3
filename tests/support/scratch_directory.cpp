/*
 * Gives a test a working directory of its own and small helpers to write and read whole files in
 * it.
 */
#include "support/scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace plexum::test {

namespace fs = std::filesystem;

scratch_directory::scratch_directory() : previous_(fs::current_path()) {
    std::string name = fs::temp_directory_path() / "plexum-test-XXXXXX";
    // mkdtemp replaces the X's in the name itself, so name holds the real path only afterwards.
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("Could not create " + name);
    path_ = name;
    fs::current_path(path_);
}

scratch_directory::~scratch_directory() {
    std::error_code ignored;
    // Leaves the directory before deleting it. Errors are swallowed because a destructor must not
    // throw.
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void write_file(const std::string& name, const std::string& text) {
    std::ofstream(name) << text;
}

std::string read_file(const std::string& name) {
    std::ifstream file(name);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace plexum::test

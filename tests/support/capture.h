// Catching what the code under test prints or throws.
#pragma once

#include <exception>
#include <ostream>
#include <sstream>
#include <string>

namespace plexum::test {

/// Collects what is written to a stream for as long as it lives.
class capture {
public:
    explicit capture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(&buffer_)) {}
    capture(const capture&) = delete;
    ~capture() { stream_.rdbuf(saved_); }

    std::string text() const { return buffer_.str(); }

private:
    std::stringbuf buffer_;
    std::ostream& stream_;
    std::streambuf* saved_;
};

/// The message of what `action` throws; empty if it throws nothing.
template <class Action>
std::string error_of(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace plexum::test

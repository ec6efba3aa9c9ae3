#pragma once

#include <string>
#include <string_view>

namespace plexum::detail {

/// The beginning of some input, made fit to stand in a one-line message.
inline std::string excerpt(std::string_view text) {
    constexpr std::size_t longest = 80;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);

    std::string shown(text.substr(0, longest));
    for (char& c : shown) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = '?';
    }
    return text.size() > longest ? shown + "..." : shown;
}

}  // namespace plexum::detail

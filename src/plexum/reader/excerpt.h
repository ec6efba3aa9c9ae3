#pragma once

#include <string>
#include <string_view>

namespace plexum::detail {

/// The beginning of some input, made fit to stand in a one-line message.
inline std::string excerpt(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);

    // Up to three bytes of the form 10xxxxxx continue a UTF-8 character.
    constexpr std::size_t longest = 80;
    std::size_t cut = longest;
    while (cut < text.size() && cut > longest - 3 && (text[cut] & 0xc0) == 0x80) --cut;

    std::string shown(text.substr(0, cut));
    for (char& c : shown) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') c = '?';
    }
    return text.size() > longest ? shown + "..." : shown;
}

}  // namespace plexum::detail

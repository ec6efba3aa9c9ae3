/*
 * Reads network and module files line by line and reports their content through callbacks. A
 * line_cursor holds the current line and the fields of the last match; read_pajek and read_modules
 * advance it and let the pattern that matches decide the next step. A line that ends a section
 * stays current, so it can be tried as the next header or reported as ignored.
 */
#include "plexum/reader/netparse.h"

#include <charconv>
#include <iostream>
#include <stdexcept>

#include <boost/lexical_cast.hpp>
#include <boost/xpressive/xpressive_static.hpp>

#include "plexum/reader/excerpt.h"
#include "plexum/reader/line_patterns.h"

namespace plexum {
namespace {

using boost::xpressive::smatch;

bool is_skipped(const std::string& line, smatch& match) {
    // Nearly every line begins with a digit, and need not be matched twice.
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') return false;
    return regex_match(line, match, detail::_to_skip);
}

void fetch_line(std::istream& stream, std::string& line, smatch& match) {
    do {
        // The line is cleared so that a failed read does not leave the previous text in place. A
        // last line without a line end does count as read, but the loop then stops without testing
        // it, so a comment can be returned here.
        if (!std::getline(stream, line)) line.clear();
    } while (stream.good() && is_skipped(line, match));
}

/// The current line of a file, and the fields of the pattern that it last matched.
class line_cursor {
public:
    /// Starts on the first line that is neither blank nor a comment.
    line_cursor(std::istream& stream, const char* file_kind)
        : stream_(stream), file_kind_(file_kind) {
        if (at_end()) throw std::runtime_error("EmptyFile");
        advance();
    }

    // Can be true while the last line is still waiting to be matched, so callers try their
    // patterns before they ask.
    bool at_end() const { return !stream_.good(); }

    /// Moves to the next line, which is empty if there is none.
    void advance() {
        // None of the patterns for vertices, edges or modules matches an empty line, which is what
        // ends the reading loops.
        if (at_end()) return line_.clear();
        fetch_line(stream_, line_, match_);
        if (stream_.bad()) throw std::runtime_error("ReadError");
    }

    const std::string& line() const { return line_; }
    // The match holds iterators into the current line, so fields must be read before the next call
    // to matches or advance.
    bool matches(const detail::line_pattern& pattern) {
        return regex_match(line_, match_, pattern);
    }
    bool has(int field) const { return match_[field].matched; }

    // Needs a field that took part in the match, so an optional one is checked with has first. The
    // patterns admit well-formed numbers only, which leaves the range as the reason for failure:
    // the vertex number 99999999999999999999 ends in bad_lexical_cast.
    template <class Number>
    Number number(int field) const {
        const char* first = &*match_[field].first;
        const auto length = static_cast<std::size_t>(match_[field].length());
        Number value{};
        if (std::from_chars(first, first + length, value).ec == std::errc()) return value;
        // Out of range: the slower conversion rounds a tiny weight to 0, and throws otherwise.
        return boost::lexical_cast<Number>(first, length);
    }

    // Strips the quotes, if there are any: `"a b"` gives `a b`, and the bare label 12 gives `12`.
    std::string label(int field) const {
        const auto& text = match_[field];
        return *text.first == '"' ? std::string(text.first + 1, text.second - 1) : text.str();
    }

    bool begins_section() const {
        const auto first = line_.find_first_not_of(" \t\v\f\r");
        return first != std::string::npos && line_[first] == '*';
    }

    void warn_if_data_is_dropped() {
        // The current line may still be a comment or blank if it is the last of the file, and then
        // nothing is lost.
        if (is_skipped(line_, match_)) return;
        std::cerr << "WARNING. The " << file_kind_
                  << " file is ignored from this line on: " << detail::excerpt(line_) << std::endl;
    }

private:
    std::istream& stream_;
    const char* file_kind_;
    std::string line_;
    smatch match_;  // reused, as a fresh one allocates
};

}  // namespace

void get_line_skipping_comments(std::istream& stream, std::string& line) {
    smatch match;
    fetch_line(stream, line, match);
}

void read_pajek(std::istream& stream,
                boost::function<void(unsigned long, const std::string&)> vertex_callback,
                boost::function<void(unsigned long, unsigned long, double)> edge_callback) {
    line_cursor cursor(stream, "network");
    // Only the form of the header is checked; its count is not compared with the vertices that
    // follow.
    if (!cursor.matches(detail::rgx_vertex_count)) {
        throw std::runtime_error("NoVertexCountInFirstLine");
    }
    if (cursor.at_end()) throw std::runtime_error("NotEnoughDataInFile");

    for (cursor.advance(); cursor.matches(detail::rgx_vertex); cursor.advance()) {
        vertex_callback(cursor.number<unsigned long>(1), cursor.label(2));
    }

    // This is the line that ended the vertex loop. It is empty if the file stops after the
    // vertices, which is accepted as a network without edges.
    if (cursor.matches(detail::rgx_edge_count)) {
        for (cursor.advance(); cursor.matches(detail::rgx_edge); cursor.advance()) {
            const auto from = cursor.number<unsigned long>(1);
            const auto to = cursor.number<unsigned long>(2);
            // The weight is optional: `3 7` gives 1.0 and `3 7 2.5` gives 2.5.
            edge_callback(from, to, cursor.has(3) ? cursor.number<double>(3) : 1.0);
        }
    } else if (!cursor.at_end()) {
        if (!detail::embedded_reader) std::cerr << "Offending line: " << cursor.line() << std::endl;
        throw std::runtime_error("ErrorWhileLookingForEdgeCount");
    }
    cursor.warn_if_data_is_dropped();
}

void read_modules(std::istream& stream,
                  boost::function<unsigned long(const std::string&)> name_to_id_callback,
                  boost::function<void(unsigned long, unsigned long)> assignment_callback) {
    line_cursor cursor(stream, "module");
    // Passes over any lines before the header. The pattern is tried before the end is tested, so a
    // header on an unterminated last line still counts.
    for (; !cursor.matches(detail::rgx_partitions_header); cursor.advance()) {
        if (cursor.at_end()) throw std::runtime_error("EndOfFileWhileLookingForVertexCount");
    }

    // The two line forms keep the fields in different places: `1:3 "bob" 0.2` has the module in
    // field 1 and the label in 3, while `5 "bob" 1 0.2` has them in 3 and 2.
    const auto report = [&](int module_field, int label_field) {
        const auto module = cursor.number<unsigned long>(module_field);
        assignment_callback(module, name_to_id_callback(cursor.label(label_field)));
    };
    for (cursor.advance();; cursor.advance()) {
        if (cursor.matches(detail::rgx_partitions_vertex)) {
            report(1, 3);
        } else if (cursor.matches(detail::rgx_partitions_vertex2)) {
            report(3, 2);
        } else {
            break;
        }
    }
    // Another section may follow the assignments and is left unread without a warning; other text
    // is reported.
    if (!cursor.begins_section()) cursor.warn_if_data_is_dropped();
}

}  // namespace plexum

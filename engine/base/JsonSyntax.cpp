/*
 * Parses the text with handlers that accept and drop every value, so only a syntax error leaves
 * anything behind: its position, token and message.
 */
#include "engine/base/JsonSyntax.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
struct ErrorFinder : nlohmann::json_sax<nlohmann::json> {
    JsonSyntaxError error;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
        std::string_view what = ex.what();
        // The library's message starts with an id, as in "[json.exception.parse_error.101] parse
        // error at ..."; the cut falls just after the first "] ", and a message without one is
        // kept whole.
        if (auto cut = what.find("] "); cut != std::string_view::npos)
            what.remove_prefix(cut + 2);
        error = {position, token, std::string(what)};
        return false;
    }
};
} // namespace

JsonSyntaxError findJsonSyntaxError(std::string_view bytes) {
    ErrorFinder finder;
    // The result is not needed: for well-formed text the error keeps its defaults, position 0 and
    // empty strings.
    nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &finder);
    return finder.error;
}

} // namespace engine

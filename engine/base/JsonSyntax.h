#pragma once
// Where a JSON text's syntax first breaks, for the readers' log lines. Run it only after a
// parse has failed: it walks the text again without building anything.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct JsonSyntaxError {
    size_t position = 0; // bytes read by the parser, the offending one included
    std::string token;   // the text the parser choked on (empty at the end of the input)
    std::string what;    // the parser's own description, without its error-id prefix
};

JsonSyntaxError findJsonSyntaxError(std::string_view bytes);

} // namespace engine

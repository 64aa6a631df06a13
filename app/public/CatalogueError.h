#pragma once
// The error that stops the catalogues from loading: a value handed out twice, or a definition
// that lacks an argument. Both sides (client and development server) treat it as fatal, since
// ids that disagree with the game server's numbering would misroute every message after them.
#include <stdexcept>
#include <string>

namespace app {

class CatalogueError : public std::runtime_error {
public:
    // `text` is the error as the catalogue reports it; `where` names the definition that failed
    // and stands after it in what(), the way a trace would.
    CatalogueError(std::string text, std::string where = {})
        : std::runtime_error(where.empty() ? text : text + "\n    at " + where), text_(std::move(text)),
          where_(std::move(where)) {}

    const std::string& text() const { return text_; }
    const std::string& where() const { return where_; }

private:
    std::string text_;
    std::string where_;
};

} // namespace app

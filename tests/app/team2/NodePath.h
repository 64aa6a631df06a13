#pragma once
// A node reached from another by a path of names separated by '/', each step looked up with
// `step`: a direct child (Node::getChildByName) or any descendant (Node::findByName).
#include <string>
#include <string_view>

#include "engine/core/Node.h"

namespace team2test {

// The node at `path` below `root`, or null where a step finds nothing.
inline engine::Node* nodeAtPath(engine::Node* root, const std::string& path,
                                engine::Node* (engine::Node::*step)(std::string_view) const) {
    engine::Node* at = root;
    size_t from = 0;
    while (at) {
        const size_t slash = path.find('/', from);
        at = (at->*step)(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    return at;
}

} // namespace team2test

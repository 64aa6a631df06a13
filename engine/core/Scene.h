#pragma once
#include "engine/core/Node.h"

namespace engine {

// The root of what the Director shows. Its content size is the visible size.
class Scene : public Node {
public:
    Scene();
    static std::shared_ptr<Scene> create() { return std::make_shared<Scene>(); }
    std::string_view typeName() const override { return "Scene"; }
};
using ScenePtr = std::shared_ptr<Scene>;

} // namespace engine

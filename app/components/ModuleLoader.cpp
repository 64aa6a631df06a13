#include "app/components/ModuleLoader.h"

#include <set>

namespace app {

namespace {
std::set<std::string>& loaded() {
    static std::set<std::string> s;
    return s;
}
} // namespace

bool requireModule(const std::string& name, const std::function<void()>& init) {
    if (loaded().count(name))
        return false;
    // Marked first, so that a module that asks for itself while loading does not loop.
    loaded().insert(name);
    try {
        if (init)
            init();
    } catch (...) {
        loaded().erase(name); // a module that failed to load is not loaded
        throw;
    }
    return true;
}

void reloadModule(const std::string& name, const std::function<void()>& init) {
    loaded().insert(name);
    if (init)
        init();
}

bool isModuleLoaded(const std::string& name) {
    return loaded().count(name) != 0;
}

void resetModules() {
    loaded().clear();
}

} // namespace app

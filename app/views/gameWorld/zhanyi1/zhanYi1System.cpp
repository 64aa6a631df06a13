/*
 * Creates a single listener along with the singleton and answers its event by switching three main
 * page layers.
 */
#include "app/views/gameWorld/zhanyi1/zhanYi1System.h"

#include <memory>

#include "app/views/gameWorld/mainPage/MainPageWidgets.h"

namespace app {

namespace {
std::unique_ptr<zhanYi1System>& slot() {
    static std::unique_ptr<zhanYi1System> instance;
    return instance;
}
} // namespace

zhanYi1System& zhanYi1System::getInstance() {
    // Built on first use, so the event goes unheard until something calls getInstance.
    if (!slot())
        slot().reset(new zhanYi1System());
    return *slot();
}

void zhanYi1System::resetInstance() {
    // The next getInstance builds a new object, whose touch count starts again at 0.
    slot().reset();
}

zhanYi1System::zhanYi1System() {
    listeners_ = createGlobalEventListenerWithConfig({mainpage::on("controler_mainpage_zhanyi1_layer", "zhanyi_touched",
                                                                   [this](engine::EventCustom&) { touched(); })});
}

zhanYi1System::~zhanYi1System() {
    // The listener captures this, so it must be gone before the object is.
    listeners_.removeAll();
}

void zhanYi1System::touched() {
    ++touches_;
    dispatchGlobaleEvent("controler_mainPage_ui_layer", "setUIVisible", Value::record({{"visibleType", "hideAll"}}));
    dispatchGlobaleEvent("controler_mainpage_uitop_layer", "setUIVisible", Value::record({{"visibleType", "showAll"}}));
    dispatchGlobaleEvent("controler_mainpage_top_layer", "setUIVisible", Value::record({{"visibleType", "showAll"}}));
}

} // namespace app

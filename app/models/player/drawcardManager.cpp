/*
 * Answers each draw update on the global bus by packing the results held in data into a refresh
 * event. The update's own payload is not read, so data has to be filled before the update is
 * dispatched.
 */
#include "app/models/player/drawcardManager.h"

#include <stdexcept>
#include <string>

#include "app/public/msg_s2c.h"
#include "engine/core/Director.h"

namespace app {

drawcardManager::drawcardManager() {
    if (MSG_MS2C_DRAW_UPDATE == 0)
        throw std::logic_error("the draw manager needs the message catalogue loaded before it");
    listeners_ = createGlobalEventListenerWithConfig({
        {"netMsg", std::to_string(MSG_MS2C_DRAW_UPDATE), [this](engine::EventCustom&) { onDrawUpdate(); }, 1, {}},
    });
    registeredOn_ = GLOBAL_EVENT_DISPTACHER();
}

drawcardManager::~drawcardManager() {
    engine::Director* director = engine::Director::peek();
    // Skipped when the Director is gone or has another dispatcher, because the listener was
    // registered on the earlier one.
    if (director && director->getEventDispatcher() == registeredOn_)
        listeners_.removeAll();
}

Value drawcardManager::dataPayload() const {
    Value list = Value::table();
    // Keys count from 1, so two results land under 1 and 2.
    int64_t i = 1;
    for (const DrawCardResult& d : data)
        list.set(
            Value(i++),
            Value::record(
                {{"type_", Value(d.type_)}, {"id", Value(d.id)}, {"level", Value(d.level)}, {"num", Value(d.num)}}));
    return list;
}

// An update without results leaves the recruit tab as it is.
void drawcardManager::onDrawUpdate() {
    if (data.empty())
        return;
    dispatchGlobaleEvent("zhaomuctrl", "refresh", Value::record({{"data", dataPayload()}}));
}

} // namespace app

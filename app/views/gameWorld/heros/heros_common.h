#pragma once
// What the older hero screen's views share: the family's module "heros_ctrl", the hero manager,
// the record of a GUID the manager holds (a GUID it no longer holds counts as none), the hero
// table's name of a template, the hero card icon put into a holder, and the amounts as text.
#include <string>

#include "app/models/player/model_heroManager.h"
#include "engine/core/Node.h"

namespace app::herosui {

inline constexpr const char* kTag = "heros";
inline constexpr const char* kModule = "heros_ctrl";
inline constexpr const char* kHerosRes = "ui_image/heros/heros";
inline constexpr const char* kButtonsRes = "ui_image/heros/buttons/buttons";

model_heroManager& heroes();
hero* held(const std::string& guid);
// The hero table's name of a template; "" for an id the table lacks.
std::string heroName(int templateId);
// The card icon of a hero template, emptied into `holder` and placed at `at` in it.
void putHeroCard(engine::Node* holder, int templateId, engine::Vec2 at);
// A percent number as shown: its shortest text, then "%".
std::string percent(double v);
// Passes the screen's fades on to the node's children.
void cascade(engine::Node* node);

} // namespace app::herosui

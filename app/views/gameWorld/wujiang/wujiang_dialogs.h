#pragma once
// The hero collection's dialogs:
// - `atlas_dialog` (createAtlasDialog, for every caller): one hero template in full, from an
//   unowned record at the player's level: name, power, portrait, the attribute page and the skills
//   page (three casting-order slots with their passive fall-backs, and a list of the skills).
//   "Button_2" closes it, without sound, by the pop-back.
// - `wujiang_fragment_dialog` (createFragmentFjDialog): the count picker of a decompose, from 1
//   (0 for an entry of 0) within 0 and the count held when it opened; its minus and plus step once
//   per tap and repeat while held (the bag's stepper, ending when the image is carried 10 points
//   for minus, 5 for plus); "Button_6" sends MSG_C2MS_PIECE_TO_SOUL {id, count}, 0 as 0.
// - `fenjie_dialog`, which nothing opens yet: a fragment's name and count, a close and a button
//   that only sounds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/commonLib/Value.h"
#include "app/views/dialogs/GameDialogs.h"
#include "app/views/gameWorld/backpack/QuantityStepper.h"

namespace app {

class IconBase;

namespace wujiang {
// A number in its shortest form (at most 14 significant digits; a whole value has no point).
std::string shortNumber(double v);
// The three slots' skills of the skills page (0: the slot hidden).
std::array<int, 3> atlasSlots(const std::vector<int>& active, const std::vector<int>& order,
                              const std::vector<int>& passive);
} // namespace wujiang

class atlas_dialog : public GameDialog {
public:
    atlas_dialog();
    std::string_view typeName() const override { return "atlas_dialog"; }
    void update(const Value& data);
    int templateId() const { return id_; }
    // The skill ids of the list's entries, in order.
    const std::vector<int>& listed() const { return listed_; }

private:
    int id_ = 0;
    std::vector<int> listed_;
    engine::NodePtr entryTemplate_;
    std::shared_ptr<IconBase> portrait_;
};

class wujiang_fragment_dialog : public GameDialog {
public:
    wujiang_fragment_dialog();
    std::string_view typeName() const override { return "wujiang_fragment_dialog"; }
    void update(const Value& entry);
    int64_t count() const { return stepper_.quantity(); }
    int64_t max() const { return stepper_.bound(); }
    QuantityStepper& stepper() { return stepper_; }

private:
    int id_ = 0;
    QuantityStepper stepper_;
};

class fenjie_dialog : public GameDialog {
public:
    fenjie_dialog();
    std::string_view typeName() const override { return "fenjie_dialog"; }
    void update(const Value& entry);
};

} // namespace app

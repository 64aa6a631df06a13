#pragma once
// One buff-gain line over an actor: the text of a buff's EffectDes line on the layout
// "ui_instance/battlefield/bufaddeffect" (text "des" inside "actionnode"), coloured by the line's
// colour index (getBuffEffectColor: 1 green, 2 red, any other the layout's own colour). The piece
// joins battle layer 1 when it is made, stays hidden for its delay, plays the layout's timeline
// once and removes itself at its "Finish" event (or at the timeline's last frame, should the
// layout lack it, so that no line stays for ever). It calls nothing back.
//
//   auto line = Effect_BufAdd::create();
//   line->setData({row.EffectDes[i], 0.2 * i, x, y, z});
#include <memory>
#include <string>

#include "app/public/BuffConfig.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

namespace engine::ui {
class Text;
}

namespace app {

inline constexpr const char* BUF_ADD_LAYOUT = "ui_instance/battlefield/bufaddeffect";

struct BufAddParams {
    BuffEffectDes info;   // the line: des, color
    double delaytime = 0; // seconds before it shows
    float x = 0, y = 0;   // in the battle layer
    int zorder = 0;
};

class Effect_BufAdd : public engine::Node {
public:
    // Loads the layout and puts the piece on battle layer 1 (no z order).
    static std::shared_ptr<Effect_BufAdd> create();
    std::string_view typeName() const override { return "Effect_BufAdd"; }

    void setData(const BufAddParams& params);
    // Plays the timeline once from frame 0 and shows the line (setData calls it, at once or
    // after the delay).
    void excecutEffect();

    engine::Node* getLayoutRoot() const { return root_.get(); }
    engine::ui::Text* getText() const { return des_; }

private:
    void finish();

    engine::NodePtr root_;
    engine::TimelinePtr timeline_;
    engine::ui::Text* des_ = nullptr;
    BufAddParams showInfo;
};

} // namespace app

#pragma once
// The cast focus: the camera move of a great skill. It zooms the battle picture (the battle
// view's bottom layer) to 1.3 around a focus point, the caster or a named screen point, pans it
// towards the screen centre no farther than the zoomed picture's near edges grew (so the
// picture's edge never enters the screen), optionally lays a black backdrop behind the actors a
// skill lifted in front, and calls back once when the zoom-in is done. The restore zooms back
// out, resets the anchor, puts the caster back at its cell's depth and removes the focus; it calls
// nothing back. The backdrop form lays only the backdrop.
//
// The focus hands the zoom to the battle view as a timed action ("battlefield", "focus"), which
// runs on the bottom layer: the battle's exit stops it there, so a zoom cut off by the exit calls
// nothing back.
//
//   auto focus = EffectManager().CreateCastFocusEffect({.target = caster, .camp = 1}, [] { ... });
//   focus->isShowTemplate(true);
//   ...                                 // once struck
//   focus->restoreAction();
#include <functional>
#include <memory>

#include "engine/core/Node.h"

namespace app {

class actor_control;

inline constexpr int CAST_FOCUS_LAYER = 1;
inline constexpr int CAST_FOCUS_ZORDER = 80;
inline constexpr uint8_t CAST_FOCUS_BACKDROP_OPACITY = 188;

struct CastFocusParams {
    int dataType = 0;                // 1: the point form (cast_x, cast_y); else the caster form
    actor_control* target = nullptr; // the caster form's caster, with its body view
    int camp = 0;                    // 1 own camp, anything else the enemy's
    double cast_x = 0, cast_y = 0;   // the point form's focus, in screen coordinates
    int isshowTemplate = 0;          // 1: the black backdrop with the zoom
    int rect_w = 0, rect_h = 0;      // the point form's focus box; the zoom does not read it
};

class Effect_CastFocus : public engine::Node {
public:
    static constexpr float CONST_SCALE = 1.3f;
    static constexpr double ZOOM_TIME = 0.3;
    static constexpr double RESTORE_TIME = 0.1;

    std::string_view typeName() const override { return "Effect_CastFocus"; }

    // The caster form: lifts the caster to the combat depth, pans and zooms.
    void setData(const CastFocusParams& params);
    // The point form: pans and zooms around (cast_x, cast_y); no depth changes.
    void setData_1(const CastFocusParams& params);
    // The backdrop form: the backdrop alone.
    void setData_2();
    void setFinishCallBack(std::function<void()> fn) { FinishCallBack = std::move(fn); }
    void restoreAction();
    void isShowTemplate(bool flag) { setVisible(flag); }

    // The pan from the start point (sx, sy), centre-relative, for the visible screen's W and H.
    void getActionLogic(float sx, float sy, float W, float H);

    int IsShowTemplate = 0;
    actor_control* Release = nullptr;
    int ReleaseCamp = 0;
    float startPoint_x = 0, startPoint_y = 0;
    float Fouce_x = 0, Fouce_y = 0;
    float Mark_x = 0, Mark_y = 0;
    int direction_x = 1, direction_y = 1;
    float Move_x = 0, Move_y = 0;
    std::function<void()> FinishCallBack;

private:
    void EffectAction();
    void addBackdrop();
};

} // namespace app

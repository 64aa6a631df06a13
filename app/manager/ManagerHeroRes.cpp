#include "app/manager/ManagerHeroRes.h"

#include <limits>

#include "app/public/heroConfig.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "battleres";
} // namespace

const FrameActionList& ManagerHeroResTable::getHeroArmature(int64_t templateId, int camp) const {
    (void)camp;
    const HeroRow* hero =
        templateId > 0 && templateId <= std::numeric_limits<int>::max() ? GetHeroTemplate(int(templateId)) : nullptr;
    const FrameShowData* figure = hero ? getFrameShowData(hero->bigID) : nullptr;
    // The default figure named by its own id (the older formation screen's stand figures) is no
    // missing hero.
    if (!hero && templateId == DEFAULT_FRAME_ID)
        figure = getFrameShowData(DEFAULT_FRAME_ID);
    if (!figure) {
        engine::logError(kTag, "错误日志 找不到角色形象资源 ： ", templateId);
        figure = getFrameShowData(DEFAULT_FRAME_ID);
    }
    // The figure table is refused as a whole when it lacks the default row, so this is only
    // reached without any figure table: nothing to show, nothing to load.
    static const FrameActionList none;
    return figure ? figure->actionlist : none;
}

ManagerHeroResTable& ManagerHeroRes() {
    static ManagerHeroResTable manager;
    return manager;
}

} // namespace app

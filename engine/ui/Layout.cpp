/*
 * Copies a panel's background settings and clipping flag onto a clone, after the base widget's own
 * properties; the source must be a Layout.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

void Layout::copyPropertiesFrom(const Node& source) {
    Widget::copyPropertiesFrom(source);
    const auto& s = static_cast<const Layout&>(source);
    bgType_ = s.bgType_;
    bgColor_ = s.bgColor_;
    bgEndColor_ = s.bgEndColor_;
    bgOpacity_ = s.bgOpacity_;
    bgImage_ = s.bgImage_;
    bgScale9_ = s.bgScale9_;
    bgCapInsets_ = s.bgCapInsets_;
    clipping_ = s.clipping_;
}

} // namespace engine::ui

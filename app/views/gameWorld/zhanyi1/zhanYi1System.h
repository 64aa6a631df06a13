#pragma once
// The smaller older campaign system (`zhanYi1System`), which nothing loads: a singleton that, on
// ("controler_mainpage_zhanyi1_layer", "zhanyi_touched"), hides the main page's UI layer and shows
// its upper and top layers. It builds no view.
#include "app/commonLib/GlobalEvent.h"

namespace app {

class zhanYi1System {
public:
    static zhanYi1System& getInstance();
    // Forgets the instance and its listener (process reset, tests).
    static void resetInstance();
    zhanYi1System(const zhanYi1System&) = delete;
    zhanYi1System& operator=(const zhanYi1System&) = delete;
    ~zhanYi1System();
    int touches() const { return touches_; }

private:
    zhanYi1System();
    void touched();

    GlobalEventListenerMap listeners_;
    int touches_ = 0;
};

} // namespace app

#pragma once
// The parameter records that callers hand to the prompt factory (UIManager). Every field is
// optional; an absent text leaves the layout's own text.
#include <functional>
#include <optional>
#include <string>

#include "app/commonLib/Value.h"

namespace app {

inline constexpr const char* kDefaultWaitMark = "prompt";
inline constexpr const char* kDefaultOperateMark = "promptopreate";

// CreatePrompt_Wait.
struct WaitParams {
    std::string mark = kDefaultWaitMark;
    std::optional<std::string> content;    // the wait text; absent: it stays hidden
    std::optional<double> timer;           // time-out in seconds from the opening's "Finish"
    std::function<void()> fininshCallBack; // on a close by mark or by time-out
    bool islistenclick = false;            // touches on the prompt go to the logic's click handler
    std::string eventlogic;                // empty: the wait logic
    Value eventlist;                       // accepted, without effect
};

// CreatePrompt_Wait_0: the reconnect layer's wait prompt, driven by plain callbacks.
struct Wait0Params {
    std::string mark = kDefaultWaitMark;
    std::optional<std::string> content;                       // shown at once
    std::function<void(const std::string& mark)> event_click; // every touch on the prompt
    std::function<void()> event_show;                         // once, at the opening's "Finish"
    std::optional<double> timer;                              // time-out in seconds from creation
    std::function<void(const std::string& mark)> event_timer;
};

// CreatePrompt_Operate and CreatePrompt_Operate_1.
struct OperateParams {
    std::string mark = kDefaultOperateMark; // held, not read
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> buttonName1;
    std::optional<std::string> buttonName2;
    std::function<void(int result)> listenButton; // 1 first button, 2 second
    bool islistenclick = false;                   // touches on the shade fire ("prompt", "click")
    std::string eventlogic;                       // event form only; empty: PromptOperate_logic
    Value eventlist;
};

// CreatePrompt_Bar.
struct BarParams {
    std::optional<std::string> content;
};

// CreatePrompt_Guide. `content` is a list of runs {color, str}; it may carry `size_h`, a
// vertical scale of the bubble's background.
struct GuideParams {
    Value content;
    float x = 0;
    float y = 0;
};

} // namespace app

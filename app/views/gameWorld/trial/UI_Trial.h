#pragma once
// The trial screen (`UI_Trial`): four boss entries; the first asks the server for the world boss
// 101 (MSG_C2MS_CAMPAIGN_BOSS_INFO {101}), whose reply opens the world-boss attack dialog, the
// other three do nothing. No control plays a sound. Its sheet "ui_image/trial/trial" is entered in
// ResConfig and loaded when it is made, and released by its exit button's close.
#include <memory>
#include <string_view>

#include "app/views/ViewBase.h"

namespace app {

inline constexpr const char* kTrialLayout = "ui_instance/trial/trial_layer";
inline constexpr const char* kTrialRes = "ui_image/trial/trial";
inline constexpr int64_t kTrialFirstBoss = 101;

class UI_Trial : public ViewBase {
public:
    static std::shared_ptr<UI_Trial> create();
    UI_Trial();
    std::string_view typeName() const override { return "UI_Trial"; }

    void popOut();
    // Pop-back, then removal and the release of the sheets listed.
    void close(std::vector<std::string> release);
    bool isClosing() const { return closing_; }
    engine::Node* part(std::string_view name) const;

private:
    void wire();
    void fitToVisible();

    bool closing_ = false;
};

} // namespace app

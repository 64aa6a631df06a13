#pragma once
// A scrolling list of styled text lines written in a small bracket markup, one push per message:
//
//   list->pushString("[d=1][/]" + message + "\n");                   // white, size 20
//   list->pushString("[d=4][/]经验[color=0|128|0]+300\n[/]");          // label, green value
//
// "[d=N]...[/]" switches to default layout N (1 to 4); "[color=r|g|b opacity=a fontSize=s]...[/]"
// styles its content; any bracket group closes a tag. Text comes from the server and from
// players: a push that starts with text or leaves a head unclosed adds nothing and is logged.
// A push formats only the lines it wrote to; the list lays its lines out when the push asks for a
// refresh, on refreshView after a batch of pushes, or else before it is next drawn.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/ClientConstants.h"
#include "engine/base/Geometry.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

namespace app {

// One parsed item of a push.
struct RichMarkupItem {
    enum class Kind { Text, LayoutSwitch, Styled };
    Kind kind = Kind::Text;
    std::string_view text; // the text, or the tag's content
    int layout = 0;        // LayoutSwitch
    std::optional<double> color[3], opacity, fontSize;
    bool hasColor = false;
};
// The items of one push, or nothing when it starts with text or leaves a head unclosed (`why`
// says which). Linear in the length, without recursion.
std::optional<std::vector<RichMarkupItem>> parseRichMarkup(std::string_view text, std::string* why = nullptr);

struct RichTextListParams {
    float width = 100, height = 100;
    engine::ui::ScrollView::Direction direction = engine::ui::ScrollView::Direction::VERTICAL;
    engine::ui::Layout::BackGroundColorType backgroundColorType = engine::ui::Layout::BackGroundColorType::NONE;
    engine::Color3B backgroundColor = engine::Color3B::black();
};

class richTextListView : public engine::ui::ListView {
public:
    explicit richTextListView(const RichTextListParams& params = {});
    static std::shared_ptr<richTextListView> create(const RichTextListParams& params = {});
    std::string_view typeName() const override { return "richTextListView"; }

    void pushString(std::string_view markup, bool refresh = false);
    void clear();
    // The lines, in order.
    std::vector<engine::ui::RichText*> lines() const;
    void onExit() override;

private:
    engine::ui::RichText* newLine();
    engine::ui::RichText* open_ = nullptr;
};

} // namespace app

#pragma once
// The encounter screen's list (`qiyu_view`) over "ListView_1" of the list area, and its rows
// (`qiyu_item`), each a clone of the row template's "Panel_1". A row shows an encounter (mode 1)
// or a revenge target (mode 2): the kind's story with its price and rival, the kind's picture and
// the two choices, and carries out a tapped choice at once or hands its battle to the battle flow.
//
// A row holds its mode, a copy of its entry (never a reference into a list that a reply replaces
// or empties) and the position it was filled from. A tap sends that position while the list is
// unchanged (equal entries cannot be told apart by their fields); after a reply has changed the
// list it looks the entry up again, and when the list no longer holds it the tap sends nothing
// and says so in the log.
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "app/commonLib/ListPosition.h"
#include "app/models/player/model_marketManager.h"
#include "engine/core/Node.h"

namespace engine::ui {
class ListView;
}

namespace app {

struct QiyuKind;

class qiyu_item {
public:
    static constexpr int kEncounter = 1, kRevenge = 2;
    using Entry = std::variant<QiyuRecord, FuchouRecord>;

    explicit qiyu_item(engine::NodePtr row);
    engine::Node* getResourceNode() const { return row_.get(); }
    // Fills the row with the entry at `position` (from 1) of its list.
    void update(const Entry& entry, int64_t position);
    int mode() const { return entry_.index() == 0 ? kEncounter : kRevenge; }
    // The entry's 1-based position in its list now; none when the list no longer holds it.
    std::optional<int64_t> position() const;
    // The two choices as a tap runs them (the sound first).
    void choose(int choice);

private:
    const QiyuKind* kind() const;
    void handOff(int64_t position, int choice);

    engine::NodePtr row_;
    Entry entry_;
    FilledPosition filled_;
};

class qiyu_view {
public:
    explicit qiyu_view(engine::Node* listArea);
    // One row per entry, by the row pool: rows are added or removed at the end only.
    void update(const std::vector<QiyuRecord>& list);
    void update(const std::vector<FuchouRecord>& list);
    size_t rowCount() const { return rows_.size(); }
    qiyu_item* row(size_t i) const { return i < rows_.size() ? rows_[i].get() : nullptr; }

private:
    void resize(size_t n);

    engine::ui::ListView* list_ = nullptr;
    engine::NodePtr template_;
    std::vector<std::unique_ptr<qiyu_item>> rows_;
};

} // namespace app

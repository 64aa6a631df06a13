#pragma once
// The client booted to its first scene, with the shared tables, the item table and the icon
// templates loaded: the bag and its dialogs are made on the scene's layers and driven by taps,
// holds and events on the manual clock. The connection can be dialled to a bare listener to read
// the requests the dialogs send.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../prompts/PromptsFixture.h"
#include "app/client/AutoPlayTouch.h"
#include "app/models/player/model_user.h"
#include "app/public/EquipmentConfig.h"
#include "app/update/ManageResUpdate.h"
#include "engine/core/TouchTesting.h"
#include "engine/ui/Text.h"
#include "support/SentRequests.h"

namespace bagtest {

using namespace app;

class BagTest : public prompttest::PromptTest {
protected:
    void SetUp() override {
        PromptTest::SetUp();
        ManageResUpdate().LoadingScripte();
        goods().clear();
        equips().clearEquips();
        equips().clearFragments();
        MAIN_PLAYER().getBaseAttr().equCaps = 50;
    }
    static model_goodsManager& goods() { return MAIN_PLAYER().getGoodsManager(); }
    static model_equipManager& equips() { return MAIN_PLAYER().getEquipManager(); }

    template <typename T> T* newest(std::string_view name) const {
        std::vector<engine::Node*> all = onNotice(name);
        return all.empty() ? nullptr : dynamic_cast<T*>(all.back());
    }
    static bool shown(engine::Node* root, std::string_view name) {
        engine::Node* n = root ? root->findByName(name) : nullptr;
        return n && n->isVisible();
    }
    // The texts of the toasts on the notice layer.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (engine::Node* n : onNotice("UI_Prompt_Bar"))
            out.push_back(text(n, "Text_1"));
        return out;
    }
    static equipment* addPiece(const std::string& guid, int templateId, int mainlevel = 0,
                               std::array<int64_t, 5> off = {}) {
        EquipParams p;
        p.guid = guid;
        p.id = templateId;
        p.mainlevel = mainlevel;
        p.off_attr_1 = off[0];
        p.off_attr_2 = off[1];
        p.off_attr_3 = off[2];
        p.off_attr_4 = off[3];
        p.off_attr_5 = off[4];
        equips().addEqu(p);
        return equips().getEquipByGuid(guid);
    }
    static int templateOf(int quality, bool withTiles = false) {
        for (auto& [id, row] : EquipConfig())
            if (row.quality == quality && (!withTiles || row.tile_num > 0))
                return id;
        return 0;
    }
};

} // namespace bagtest

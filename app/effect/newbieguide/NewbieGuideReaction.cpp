#include "app/effect/newbieguide/NewbieGuideReaction.h"

#include "app/commonLib/GlobalEvent.h"
#include "app/config/ConfigFile.h"
#include "app/effect/newbieguide/NewbieGuideManager.h"
#include "app/models/player/model_user.h"
#include "engine/base/Log.h"

namespace app {

namespace {
constexpr const char* kTag = "新手引导";
constexpr int kMostSteps = 99;

NewbieGuideReactionTable g_table;

using nlohmann::json;

bool readOp(const json& j, ReactionOp& op, std::string& why) {
    if (!j.is_object()) {
        why = "ops: an operation is not an object";
        return false;
    }
    std::string kind;
    if (!configfile::getText(j, "op", kind, why))
        return false;
    static const std::map<std::string, ReactionOp::Kind> kinds = {
        {"finish", ReactionOp::Kind::Finish},
        {"create", ReactionOp::Kind::Create},
        {"finishFunction", ReactionOp::Kind::FinishFunction},
        {"enter", ReactionOp::Kind::Enter},
        {"open", ReactionOp::Kind::Open},
        {"updatePositions", ReactionOp::Kind::UpdatePositions},
        {"createByDraws", ReactionOp::Kind::CreateByDraws},
        {"log", ReactionOp::Kind::Log},
        {"release", ReactionOp::Kind::Release},
    };
    auto it = kinds.find(kind);
    if (it == kinds.end()) {
        why = "op: not an operation: \"" + kind + "\"";
        return false;
    }
    op.kind = it->second;
    auto stepIn = [&](const char* field, int& out) {
        if (!configfile::getInt(j, field, out, why))
            return false;
        if (out < 1 || out > kMostSteps) {
            why = std::string(field) + ": not a step number";
            return false;
        }
        return true;
    };
    switch (op.kind) {
    case ReactionOp::Kind::Finish:
    case ReactionOp::Kind::Create:
    case ReactionOp::Kind::FinishFunction:
    case ReactionOp::Kind::Release:
        return configfile::getText(j, "guide", op.guide, why) && stepIn("step", op.step);
    case ReactionOp::Kind::CreateByDraws:
        return configfile::getText(j, "guide", op.guide, why) && stepIn("step", op.step) &&
               stepIn("otherwise", op.otherwise);
    case ReactionOp::Kind::Open:
        return configfile::getText(j, "guide", op.guide, why);
    case ReactionOp::Kind::Log:
        if (!configfile::getText(j, "text", op.text, why))
            return false;
        if (j.contains("withDes")) {
            if (!j["withDes"].is_boolean()) {
                why = "withDes: not true or false";
                return false;
            }
            op.withDes = j["withDes"].get<bool>();
        }
        return true;
    case ReactionOp::Kind::Enter:
    case ReactionOp::Kind::UpdatePositions:
        return true;
    }
    return true;
}

bool addRow(const json& row, NewbieGuideReactionTable& into, std::string& why) {
    ReactionRow r;
    if (!configfile::getText(row, "screen", r.screen, why) || !configfile::getText(row, "action", r.action, why))
        return false;
    if (row.contains("des")) {
        r.hasDes = true;
        if (!configfile::getText(row, "des", r.des, why))
            return false;
    }
    if (!row.contains("ops") || !row["ops"].is_array()) {
        why = "ops: not a list of operations";
        return false;
    }
    for (const json& j : row["ops"]) {
        ReactionOp op;
        if (!readOp(j, op, why))
            return false;
        r.ops.push_back(std::move(op));
    }
    into.rows.push_back(std::move(r));
    return true;
}

void run(const ReactionOp& op, const std::string* des) {
    GuideManager& m = NewbieGuideManager();
    switch (op.kind) {
    case ReactionOp::Kind::Finish:
        m.FinishStepLogic(op.guide, op.step);
        break;
    case ReactionOp::Kind::Create:
        m.CreateNewbieGuide(op.guide, op.step);
        break;
    case ReactionOp::Kind::FinishFunction:
        m.FinishFunctionGuideStepLogic(op.guide, op.step);
        break;
    case ReactionOp::Kind::Enter:
        m.EnterGameExecute();
        break;
    case ReactionOp::Kind::Open:
        m.openLog(op.guide);
        break;
    case ReactionOp::Kind::UpdatePositions:
        dispatchGlobaleEvent("newbieguide", "updatapos");
        break;
    case ReactionOp::Kind::CreateByDraws:
        m.CreateNewbieGuide(op.guide, MAIN_PLAYER().drawcardManager.data.empty() ? op.otherwise : op.step);
        break;
    case ReactionOp::Kind::Log:
        if (op.withDes)
            engine::logInfo(kTag, op.text, " ", des ? *des : std::string());
        else
            engine::logInfo(kTag, op.text);
        break;
    case ReactionOp::Kind::Release:
        m.ReleaseStep(op.guide, op.step);
        break;
    }
}
} // namespace

NewbieGuideReactionTable& NewbieGuideReaction() {
    return g_table;
}

void loadNewbieGuideReaction() {
    g_table = loadConfigTable<NewbieGuideReactionTable>("NewbieGuideReaction", addRow);
    engine::logInfo(kTag, "reaction table: ", g_table.rows.size(), " rows");
}

void resetNewbieGuideReaction() {
    g_table = NewbieGuideReactionTable{};
}

const ReactionRow* NewbieGuideReactionTable::find(const std::string& screen, const std::string& action,
                                                  const std::string* des) const {
    for (const ReactionRow& r : rows) {
        if (r.screen != screen || r.action != action)
            continue;
        if (!r.hasDes || (des && *des == r.des))
            return &r;
    }
    return nullptr;
}

void NewbieGuideReactionTable::ExecuteNewbieGuideReaction(const std::string& screen, const std::string& action,
                                                          const std::string* des) {
    engine::logInfo(kTag, "reaction ", screen, " ", action);
    const ReactionRow* row = find(screen, action, des);
    if (!row)
        return;
    // The row may be read again by a nested report: its operations are copied first.
    const std::vector<ReactionOp> ops = row->ops;
    for (const ReactionOp& op : ops)
        run(op, des);
}

void NewbieGuideReactionTable::react(const Value& payload) {
    const size_t n = payload.isTable() ? payload.length() : 0;
    const Value screen = n ? payload[1.0] : Value();
    const Value action = n ? payload[2.0] : Value();
    const Value des = n >= 3 ? payload[3.0] : Value();
    if (n < 2 || n > 3 || !screen.isText() || !action.isText() || (n == 3 && !des.isText())) {
        engine::logWarn(kTag, "a reaction that is not a list of two or three texts (", payload.typeName(),
                        "); nothing changes");
        return;
    }
    const std::string desText = n == 3 ? des.asText() : std::string();
    ExecuteNewbieGuideReaction(screen.asText(), action.asText(), n == 3 ? &desText : nullptr);
}

} // namespace app

#pragma once
// The player's guild (`model_guild`): the guild's GUID (NULL_GUID: in no guild) and the player's
// post in it, as the role data at login and the guild pushes give them, and what the guild
// replies carry of the guild itself (Msg_MS2C_GUILD.cpp). The record lives with the player object
// for the whole process: a later login rewrites the GUID and the post, every other field keeps its
// value until a reply rewrites it. The setters fire nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "app/commonLib/GlobalEvent.h"
#include "app/public/CityConfig.h"

namespace app {

class model_guild {
public:
    void setGUID(std::string guid) { _guid = std::move(guid); }
    const std::string& getGUID() const { return _guid; }
    // An empty GUID text counts as no guild, as NULL_GUID does.
    bool isInGuild() const { return !_guid.empty() && _guid != NULL_GUID; }

    // 1 leader, 2 vice leader, 3 officer, 4 member.
    void setPost(int64_t post) { _post = post; }
    int64_t getPost() const { return _post; }

    void setName(std::string name) { _name = std::move(name); }
    const std::string& getName() const { return _name; }

    void setLv(int64_t lv) { _lv = lv; }
    int64_t getLv() const { return _lv; }

    // The guild's resource (popularity), which tech levels cost.
    void setCurPopularValue(int64_t v) { _curPopularValue = v; }
    int64_t getCurPopularValue() const { return _curPopularValue; }

    void setDeclarationContent(std::string text) { _declarationContent = std::move(text); }
    const std::string& getDeclarationContent() const { return _declarationContent; }

    void setAnnouncementContent(std::string text) { _announcementContent = std::move(text); }
    const std::string& getAnnouncementContent() const { return _announcementContent; }

    void setMemberCurNum(int64_t n) { _memberCurNum = n; }
    int64_t getMemberCurNum() const { return _memberCurNum; }

    void setMaxMemberNum(int64_t n) { _memberMaxNum = n; }
    int64_t getMaxMemberNum() const { return _memberMaxNum; }

    // The player's contribution: nothing sets or reads it yet.
    void setCurDKP(int64_t dkp) { _curDKP = dkp; }
    int64_t getCurDKP() const { return _curDKP; }

    // The event lines in the server's order; the setter keeps its own copy.
    void setSystemMsgList(const std::vector<std::string>& lines) { _systemMsgList = lines; }
    const std::vector<std::string>& getSystemMsgList() const { return _systemMsgList; }

    void setInBattleCityID(int64_t id) { _inBattleCityID = id; }
    int64_t getInBattleCityID() const { return _inBattleCityID; }
    void setInBattleCityPosIdx(int64_t idx) { _inBattleCityPosIdx = idx; }
    int64_t getInBattleCityPosIdx() const { return _inBattleCityPosIdx; }
    void clearInBattleCityPosInfo() {
        _inBattleCityID = MW_INVALID_CITY_ID;
        _inBattleCityPosIdx = MW_INVALID_CITY_POS_IDX;
    }

private:
    std::string _guid = NULL_GUID;
    int64_t _post = 1;
    std::string _name;
    int64_t _lv = 1;
    int64_t _curPopularValue = 0;
    std::string _declarationContent;
    std::string _announcementContent;
    int64_t _memberCurNum = 0;
    int64_t _memberMaxNum = 0;
    int64_t _curDKP = 0;
    std::vector<std::string> _systemMsgList;
    int64_t _inBattleCityID = MW_INVALID_CITY_ID;
    int64_t _inBattleCityPosIdx = MW_INVALID_CITY_POS_IDX;
};

} // namespace app

#pragma once
// The development server's campaign challenge of the older campaign map: MSG_C2MS_INSTANCING_BEGIN
// {2, campaign key, level key, 1, assist kind[, assist GUID]} for a campaign of the shipped
// instance table and one of its levels: team 1 fights what the battle simulation draws for the
// level's MonsterCfgID, and MSG_MS2C_INSTANCING_RESULT {stars} answers: 0 for a loss, for a win 3
// with every own hero standing, 2 with one fallen, else 1. A campaign or level the table lacks, or
// a level outside its campaign: {0} and a log line. An assist GUID of no known player is logged
// and ignored; a malformed request is logged and unanswered. Nothing is kept: the progress lives
// on the client's rows.
//
//   devserver::CampaignRoutes campaign(server, login, monsters);   // route installed
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "server/DevServer.h"

namespace devserver {

class LoginGame;
class MonsterConfig;
struct SimReport;

// The stars of a fight's report: 0 lost; won: 3 none of the attacking side fallen, 2 one, else 1.
int64_t campaignStars(const SimReport& report);

class CampaignRoutes {
public:
    // Reads the shipped instance table (GroupData.json, LevelData.json of `tablesDir`).
    CampaignRoutes(DevServer& server, LoginGame& login, const MonsterConfig& monsters, std::string tablesDir = {});
    CampaignRoutes(const CampaignRoutes&) = delete;
    CampaignRoutes& operator=(const CampaignRoutes&) = delete;

    size_t campaigns() const { return groups_.size(); }

private:
    void challenge(Session& s, engine::CRecvMsg& msg);

    DevServer& server_;
    LoginGame& login_;
    const MonsterConfig& monsters_;
    std::map<int64_t, std::vector<int64_t>> groups_; // campaign key -> its level keys
    std::map<int64_t, int64_t> levels_;              // level key -> MonsterCfgID
    uint64_t seed_ = 1;
};

} // namespace devserver

#pragma once
// The player's guild (`model_guild`): the guild's GUID (NULL_GUID: in no guild) and the player's
// post in it, as the role data at login and the guild pushes give them. The setters fire nothing.
// The rest of the guild's state is not built yet.
#include <cstdint>
#include <string>

#include "app/commonLib/GlobalEvent.h"

namespace app {

class model_guild {
public:
    void setGUID(std::string guid) { _guid = std::move(guid); }
    void setPost(int64_t post) { _post = post; }
    const std::string& getGUID() const { return _guid; }
    int64_t getPost() const { return _post; }
    bool isInGuild() const { return !_guid.empty() && _guid != NULL_GUID; }

private:
    std::string _guid = NULL_GUID;
    int64_t _post = 0;
};

} // namespace app

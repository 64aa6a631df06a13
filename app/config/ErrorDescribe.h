#pragma once
// The texts shown for result codes: every failed reply reaches the player through
// getErrorDescribe. The table is a data file keyed by the codes' names (detail codes and the
// login codes), so that an update can change a wording without touching the numbering.
#include <map>
#include <string>
#include <string_view>

#include "app/public/info_code.h"

namespace app {

// The table's file, found through the search paths ("src/" and the update folders in front of
// it), so that an update's copy under update_scripts/config/ shadows the shipped one.
inline constexpr const char* kErrorDescribeFile = "config/error_describe.json";

// Result code -> text. Read from kErrorDescribeFile the first time it is needed.
const std::map<ResultCode, std::string>& ErrorDescribe();

// Reads the table from `file`, replacing the one in use. A missing or unreadable file, or one
// that is not a JSON object, leaves an empty table and logs why (false). A row whose key names
// no result code, or whose text is not a string, is logged and skipped; the other rows stand.
bool loadErrorDescribe(std::string_view file = kErrorDescribeFile);
// Forgets the table, so that the next use reads the file again.
void resetErrorDescribe();

// The code's text; for a code without one, "未知的描述信息" followed by the code. Never empty.
std::string getErrorDescribe(ResultCode code);

} // namespace app

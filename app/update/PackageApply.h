#pragma once
// Moving an unpacked package into the update folder.
//
// The package was unpacked (and its entries checked) into a staging folder first. Its files
// replace those of the same path in the update folder and leave all others; the resource-version
// file goes in last, so that the version in force never names a package whose files are not all
// in place. A failure half-way puts back every file it had replaced and removes every file and
// folder it had added.
#include <string>

namespace app {

// `backup` is an empty folder on the same file system, for the files being replaced; it is
// removed afterwards. False, with the reason, when nothing was applied.
bool applyUnpackedPackage(const std::string& staging, const std::string& target, const std::string& versionFile,
                          const std::string& backup, std::string* error);

} // namespace app

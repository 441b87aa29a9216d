// check over a folder: which game files it holds, found by the editors' rules, each
// read once and checked, and what is missing beside them.
#pragma once

#include <span>
#include <string>

#include "commands/check_report.h"
#include "platform/files/file_service.h"

namespace kord::commands {

// Checks the game files among `entries`, the names in the current folder: those of
// the maps named (three-digit map numbers), or with none named every game file. Each
// file is read once, whole, through `files`, and nothing is written. A map named that
// has no file at all is a problem of its map set file.
CheckReport check_folder(FileService& files, std::span<const std::string> entries,
                         std::span<const std::string> maps);

}  // namespace kord::commands
